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
