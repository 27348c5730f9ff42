// The start page's search: results appear as links while the user types, found by the rules
// of the catalog's name matcher. The data (search-data.js, loaded before this script) holds
// every type's name, page, function and key, and the markings the substitution table knows;
// what is matched here is those keys. Keys: Down and Up move through the results, Enter opens
// the one chosen (the first when none is), Escape clears the field.
(function () {
  "use strict";

  var data = window.zelvoSearchData;
  var input = document.getElementById("search");
  var list = document.getElementById("results");
  if (!data || !input || !list) return;

  var shownAtMost = 60;
  var types = data.types;
  var keyToTypes = new Map();
  var functions = [];
  types.forEach(function (t, i) {
    var k = t[3] || t[0];
    if (!keyToTypes.has(k)) keyToTypes.set(k, []);
    keyToTypes.get(k).push(i);
    functions.push(t[2].toLowerCase());
  });
  var aliases = new Map();
  data.aliases.forEach(function (a) { aliases.set(a[0], a[1]); });
  var suffixes = new Set(data.suffixes);

  // The matcher's key: letter case, blanks and hyphens do not count, and a zero that begins
  // the key before a letter is the letter O (0A2 is OA2).
  function nameKey(text) {
    var key = text.replace(/[ \t-]/g, "").replace(/[a-z]/g, function (c) {
      return c.toUpperCase();
    });
    if (/^0[A-Za-z]/.test(key)) key = "O" + key.slice(1);
    return key;
  }

  // The key without an envelope or version suffix after its last digit (6V6GTA: 6V6).
  function stemOf(key) {
    var lastDigit = key.search(/[0-9][^0-9]*$/);
    if (lastDigit < 0 || lastDigit + 1 === key.length) return key;
    return suffixes.has(key.slice(lastDigit + 1)) ? key.slice(0, lastDigit + 1) : key;
  }

  // The names one marking of a tube with two names holds: split at "/" or ",", else at blanks.
  function markings(text) {
    var separators = /[\/,]/.test(text) ? /[\/,]/ : /[ \t]/;
    return text.split(separators).map(function (p) { return p.trim(); })
      .filter(function (p) { return p.length > 0; });
  }

  // The types for one text, in the companion's groups: names that begin with the key, names
  // that hold it, types whose function holds the text, the types the substitution table gives
  // for a marking no type of the catalog carries, and last the same type with or without an
  // envelope or version suffix, as F3's near names have it (6V6GTA: 6V6, 6V6G, 6V6GT).
  function find(text, found) {
    var key = nameKey(text);
    if (key.length === 0) return;
    var groups = [[], [], [], [], []];
    var stem = stemOf(key);
    var lowered = text.toLowerCase();
    types.forEach(function (t, i) {
      var at = (t[3] || t[0]).indexOf(key);
      if (at === 0) groups[0].push(i);
      else if (at > 0) groups[1].push(i);
      else if (functions[i].indexOf(lowered) >= 0) groups[2].push(i);
      if ((t[4] || t[3] || t[0]) === stem) groups[4].push(i);
    });
    if (!keyToTypes.has(key) && aliases.has(key)) {
      aliases.get(key).forEach(function (i) { groups[3].push({ index: i, marking: text }); });
    }
    groups.forEach(function (group) {
      group.forEach(function (entry) {
        var i = typeof entry === "number" ? entry : entry.index;
        if (found.seen.has(i)) return;
        found.seen.add(i);
        found.results.push({ index: i, marking: typeof entry === "number" ? "" : entry.marking });
      });
    });
  }

  function search(text) {
    var found = { seen: new Set(), results: [] };
    find(text, found);
    var pieces = markings(text);
    if (pieces.length > 1) pieces.forEach(function (p) { find(p, found); });
    return found.results;
  }

  var active = -1;

  function choose(index) {
    var items = list.querySelectorAll("li[role=option]");
    if (items.length === 0) return;
    active = Math.max(0, Math.min(index, items.length - 1));
    items.forEach(function (item, i) {
      item.setAttribute("aria-selected", i === active ? "true" : "false");
    });
    input.setAttribute("aria-activedescendant", items[active].id);
    items[active].scrollIntoView({ block: "nearest" });
  }

  function show() {
    var text = input.value;
    list.textContent = "";
    active = -1;
    input.removeAttribute("aria-activedescendant");
    if (text.trim().length === 0) return;
    var results = search(text);
    if (results.length === 0) {
      var none = document.createElement("li");
      none.className = "empty";
      none.textContent = list.dataset.none;
      list.appendChild(none);
      return;
    }
    results.slice(0, shownAtMost).forEach(function (r, n) {
      var t = types[r.index];
      var item = document.createElement("li");
      item.setAttribute("role", "option");
      item.setAttribute("aria-selected", "false");
      item.id = "result-" + n;
      var link = document.createElement("a");
      link.href = t[1];
      var name = document.createElement("span");
      name.className = "name";
      name.textContent = t[0];
      link.appendChild(name);
      var about = document.createElement("span");
      about.className = "function";
      about.textContent = r.marking
        ? " \u2013 " + list.dataset.marked + " " + r.marking + " \u2013 " + t[2]
        : " \u2013 " + t[2];
      link.appendChild(about);
      item.appendChild(link);
      list.appendChild(item);
    });
  }

  input.addEventListener("input", show);
  input.addEventListener("keydown", function (event) {
    if (event.key === "ArrowDown") {
      choose(active + 1);
      event.preventDefault();
    } else if (event.key === "ArrowUp") {
      choose(active - 1);
      event.preventDefault();
    } else if (event.key === "Enter") {
      var items = list.querySelectorAll("li[role=option] a");
      if (items.length > 0) window.location.href = items[Math.max(active, 0)].href;
      event.preventDefault();
    } else if (event.key === "Escape") {
      input.value = "";
      show();
    }
  });
  // A field the browser filled again (going back to the page) shows its results at once.
  if (input.value) show();
})();

// The heater-string page: the tubes typed are found by the same keys, and their heaters
// (heater-data.js, one entry per type of the search data) are worked out as `zelvo heaters`
// works them out: in series one current through them all and the voltages added, in parallel
// one voltage across them all and the currents added; the common value is the one most tubes
// can take, the lowest of values as many take; the dropper takes up the rest of a supply.
(function () {
  "use strict";

  var search = window.zelvoSearchData;
  var data = window.zelvoHeaterData;
  var form = document.getElementById("heaters");
  var answer = document.getElementById("heater-answer");
  if (!search || !data || !form || !answer) return;
  var words = data.words;
  var separator = data.comma ? "," : ".";

  function nameKey(text) {
    var key = text.replace(/[ \t-]/g, "").replace(/[a-z]/g, function (c) {
      return c.toUpperCase();
    });
    if (/^0[A-Za-z]/.test(key)) key = "O" + key.slice(1);
    return key;
  }

  // The type a name stands for: the one written so apart from letter case, else the first
  // whose key is the name's; -1 for none.
  function typeOf(name) {
    var key = nameKey(name);
    var found = -1;
    for (var i = 0; i < search.types.length; ++i) {
      var t = search.types[i];
      if ((t[3] || t[0]) !== key) continue;
      if (t[0].toUpperCase() === name.toUpperCase()) return i;
      if (found < 0) found = i;
    }
    return found;
  }

  // Thousandths as a decimal number: 6.3, 122.8, 0.15, 50.
  function decimal(thousandths) {
    var whole = Math.floor(thousandths / 1000);
    var rest = thousandths % 1000;
    if (rest === 0) return String(whole);
    return whole + separator + String(1000 + rest).slice(1).replace(/0+$/, "");
  }
  function volts(mv) { return mv > 0 ? decimal(mv) + " V" : "? V"; }
  function amps(ma) { return ma > 0 ? decimal(ma) + " A" : "? A"; }
  function watts(mw) {
    var tenths = Math.floor((mw + 50) / 100);
    return Math.floor(tenths / 10) + separator + (tenths % 10);
  }
  function fill(template, values) {
    return template.replace(/\{(\d)\}/g, function (_, n) { return values[Number(n)]; });
  }

  function givesBoth(feed) { return feed[0] > 0 && feed[1] > 0; }
  function commonOf(feed, series) { return series ? feed[1] : feed[0]; }
  function addedOf(feed, series) { return series ? feed[0] : feed[1]; }

  function commonValue(tubes, series) {
    var best = 0, bestCount = 0;
    tubes.forEach(function (tube) {
      tube.feeds.forEach(function (feed) {
        if (!givesBoth(feed)) return;
        var value = commonOf(feed, series);
        var count = tubes.filter(function (other) {
          return other.feeds.some(function (f) {
            return givesBoth(f) && commonOf(f, series) === value;
          });
        }).length;
        if (count > bestCount || (count === bestCount && value < best)) {
          best = value;
          bestCount = count;
        }
      });
    });
    return best;
  }

  function dropperFor(supply, total, milliamps) {
    var d = { ohms: Math.floor((supply - total + Math.floor(milliamps / 2)) / milliamps) };
    if (d.ohms === 0) return d;
    d.milliwatts = Math.floor((milliamps * milliamps * d.ohms + 500) / 1000);
    d.needed = 2 * d.milliwatts;
    d.rating = 0;
    for (var i = 0; i < data.ratings.length; ++i) {
      if (data.ratings[i] >= d.needed) {
        d.rating = data.ratings[i];
        break;
      }
    }
    return d;
  }

  function workOut(tubes, series, supply) {
    var a = { series: series, used: [], notGiven: [], misfits: [], total: 0 };
    a.common = commonValue(tubes, series);
    tubes.forEach(function (tube, t) {
      a.used.push(0);
      if (!tube.feeds.some(givesBoth)) {
        a.notGiven.push(t);
        return;
      }
      var used = tube.feeds.findIndex(function (f) {
        return givesBoth(f) && commonOf(f, series) === a.common;
      });
      if (used < 0) {
        a.misfits.push(t);
        return;
      }
      a.used[t] = used;
      a.total += addedOf(tube.feeds[used], series);
    });
    var heated = function (controlled) {
      return tubes.some(function (t) { return t.feeds.length > 0 && t.controlled === controlled; });
    };
    a.mixedWarmUp = series && heated(true) && heated(false);
    if (a.notGiven.length > 0) a.verdict = "notGiven";
    else if (a.misfits.length > 0) a.verdict = "mismatch";
    else if (supply !== null && tubes.length > 0) {
      var stringMv = series ? a.total : a.common;
      var milliamps = series ? a.common : a.total;
      if (supply < stringMv) a.verdict = "supplyTooLow";
      else {
        a.verdict = "works";
        a.dropper = dropperFor(supply, stringMv, milliamps);
      }
    } else a.verdict = "works";
    return a;
  }

  function line(text, cls) {
    var p = document.createElement("p");
    if (cls) p.className = cls;
    p.textContent = text;
    answer.appendChild(p);
  }

  function names(tubes, which) {
    return which.map(function (t) { return tubes[t].name; }).join(", ");
  }

  function show(tubes, a, supply) {
    var table = document.createElement("table");
    table.className = "heater-string";
    tubes.forEach(function (tube, t) {
      var feed = tube.feeds[a.used[t]] || [0, 0];
      var row = table.insertRow();
      var head = document.createElement("th");
      head.scope = "row";
      head.textContent = tube.name;
      row.appendChild(head);
      row.insertCell().textContent = volts(feed[0]);
      row.insertCell().textContent = amps(feed[1]);
      row.insertCell().textContent = tube.feeds.filter(function (f, i) { return i !== a.used[t]; })
        .map(function (f) { return words.otherConnection + volts(f[0]) + " " + amps(f[1]); })
        .join("; ");
    });
    answer.appendChild(table);
    if (a.verdict === "notGiven") {
      line(fill(words.noCurrent, [names(tubes, a.notGiven)]), "verdict fails");
    } else if (a.verdict === "mismatch") {
      var text = a.series ? words.currentsDiffer : words.voltagesDiffer;
      a.misfits.forEach(function (t, n) {
        text += (n === 0 ? "" : ", ") + tubes[t].name + (n === 0 ? words.takes : " ") +
          tubes[t].feeds.map(function (f) { return a.series ? amps(f[1]) : volts(f[0]); })
            .join(words.or);
      });
      line(text + words.otherTubes + (a.series ? amps(a.common) : volts(a.common)),
           "verdict fails");
    } else if (a.verdict === "supplyTooLow") {
      line(fill(words.supplyTooLow, [volts(supply), volts(a.series ? a.total : a.common)]),
           "verdict fails");
    } else {
      line(a.series ? fill(words.seriesWorks, [volts(a.total), amps(a.common)])
                    : fill(words.parallelWorks, [volts(a.common), amps(a.total)]),
           "verdict works");
      var d = a.dropper;
      if (d && d.ohms === 0) {
        line(fill(words.noDropper, [volts(supply)]), "dropper");
      } else if (d) {
        var head = fill(words.dropper, [volts(supply), String(d.ohms), watts(d.milliwatts)]);
        line(head + (d.rating > 0
          ? fill(words.choose, [decimal(d.rating), watts(d.needed)])
          : fill(words.chooseSeveral, [watts(d.needed),
                                       decimal(data.ratings[data.ratings.length - 1])])),
             "dropper");
      }
    }
    if (a.mixedWarmUp) {
      var controlled = [], others = [];
      tubes.forEach(function (t, i) {
        if (t.feeds.length > 0) (t.controlled ? controlled : others).push(i);
      });
      line(fill(words.warmUp, [names(tubes, controlled), names(tubes, others)]), "note");
    }
  }

  form.addEventListener("submit", function (event) {
    event.preventDefault();
    answer.textContent = "";
    var typed = document.getElementById("heater-names").value.split(/[\s,]+/)
      .filter(function (n) { return n.length > 0; });
    var tubes = [], unknown = [];
    typed.forEach(function (name) {
      var i = typeOf(name);
      if (i < 0) {
        unknown.push(name);
        return;
      }
      tubes.push({ name: search.types[i][0], controlled: data.tubes[i][0] === 1,
                   feeds: data.tubes[i][1] });
    });
    if (unknown.length > 0) {
      unknown.forEach(function (n) { line(fill(words.noSuchType, [n]), "verdict fails"); });
      return;
    }
    if (tubes.length === 0) return;
    var supplyText = document.getElementById("supply").value.trim();
    var supply = supplyText === "" ? null : Math.round(Number(supplyText) * 1000);
    if (supply !== null && !(supply > 0)) supply = null;
    var series = form.querySelector("input[name=wiring]:checked").value === "series";
    show(tubes, workOut(tubes, series, supply), supply);
  });
})();
