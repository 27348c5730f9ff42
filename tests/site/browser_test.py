#!/usr/bin/python3
"""The web catalog in a real browser: `zelvo site` writes the sample library's site, and
Debian's headless chromium, driven through chromedriver by selenium, uses it as a restorer
would: searches as they type, opens type pages, reads the pin table and the base diagram, the
German site, at phone width and in print. Nothing leaves the machine: the pages come from
file:// URLs, and the browser is told to resolve no host name at all.

Environment: ZELVO_STAGE (the staged installation), ZELVO_ARTEFACTS (where the screenshot of
the ECC83 page is kept)."""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

STAGE = pathlib.Path(os.environ["ZELVO_STAGE"])
ARTEFACTS = pathlib.Path(os.environ.get("ZELVO_ARTEFACTS", tempfile.gettempdir()))
WAIT_SECONDS = 20


def find_program(*names):
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    # tools/need-packages installs them for `make test`: a missing one is a failure.
    raise RuntimeError("no " + " or ".join(names) + " on PATH")


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = find_program("chromium", "chromium-browser")
    for argument in (
        "--headless=new",
        "--no-sandbox",  # the tests may run as root
        "--disable-gpu",
        "--disable-dev-shm-usage",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-extensions",
        "--host-resolver-rules=MAP * ~NOTFOUND",  # no name resolves: nothing can be fetched
        "--window-size=1100,1400",
        "--user-data-dir=" + str(profile),
    ):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(executable_path=find_program("chromedriver"))
    return webdriver.Chrome(service=service, options=options)


class WebCatalog(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="zelvo-site-browser."))
        cls.site = cls.work / "site"
        result = subprocess.run(
            [str(STAGE / "bin" / "zelvo"), "site", str(cls.site)],
            capture_output=True, text=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
        if result.returncode != 0:
            raise AssertionError("zelvo site failed: " + result.stderr)
        cls.browser = start_browser(cls.work / "profile")

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.work, ignore_errors=True)

    def setUp(self):
        self.browser.set_window_size(1100, 1400)
        self.browser.get_log("browser")  # what earlier tests left is theirs

    def tearDown(self):
        errors = [entry for entry in self.browser.get_log("browser")
                  if entry["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(errors, [], "the console reported problems")

    def open(self, relative):
        self.browser.get((self.site / relative).as_uri())
        return self.browser

    def wait_for(self, condition):
        return WebDriverWait(self.browser, WAIT_SECONDS).until(condition)

    def search(self, text, page="en/index.html"):
        browser = self.open(page)
        field = browser.find_element(By.ID, "search")
        field.send_keys(text)
        self.wait_for(lambda b: b.find_elements(By.CSS_SELECTOR, "#results li"))
        return field

    def result_names(self):
        return [e.text for e in self.browser.find_elements(By.CSS_SELECTOR, "#results .name")]

    def resources_outside_site(self):
        """Every resource the page loaded that is not a file inside the site."""
        urls = self.browser.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.name)"
            ".concat([document.URL])")
        root = self.site.resolve().as_uri() + "/"
        return [u for u in urls if not u.startswith(root)]

    # --- the search on the start page -------------------------------------------------

    def test_search_finds_by_the_matchers_rules_while_typing(self):
        cases = [
            # typed, the first result, a name that must be among the results too
            ("ecc83", "ECC83", None),
            ("6l6-gc", "6L6GC", None),  # hyphen and letter case do not count
            ("vt231", "6SN7GT", None),  # a marking only the substitution table knows
            ("el 84", "EL84", None),  # blanks do not count
            ("ECC83/12AX7", "ECC83", "12AX7"),  # a tube with two markings
            ("0a2", "OA2", None),  # a leading zero read as the letter O
            ("6sn7gtx", "6SN7GT", "6SN7"),  # the same type without its suffix
        ]
        for typed, first, also in cases:
            with self.subTest(typed=typed):
                self.search(typed)
                names = self.result_names()
                self.assertTrue(names, "no results for " + typed)
                self.assertEqual(names[0], first)
                if also:
                    self.assertIn(also, names)
                self.assertEqual(len(names), len(set(names)), "a type listed twice")

    def test_search_says_so_when_nothing_matches(self):
        self.search("qqq9")
        self.assertEqual(self.result_names(), [])
        self.assertEqual(self.browser.find_element(By.CSS_SELECTOR, "#results .empty").text,
                         "No type found.")

    def test_keyboard_moves_through_results_and_enter_opens_the_chosen_one(self):
        field = self.search("ecc8")
        names = self.result_names()
        self.assertGreater(len(names), 2)
        field.send_keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_UP)
        chosen = self.browser.find_elements(By.CSS_SELECTOR, "#results li[aria-selected=true]")
        self.assertEqual(len(chosen), 1)
        self.assertEqual(chosen[0].find_element(By.CSS_SELECTOR, ".name").text, names[1])
        field.send_keys(Keys.ENTER)
        self.wait_for(lambda b: b.find_elements(By.TAG_NAME, "h1") and
                      b.find_element(By.TAG_NAME, "h1").text == names[1])
        self.assertEqual(self.browser.title.split(" ")[0], names[1])

    def test_enter_without_a_choice_opens_the_first_result(self):
        field = self.search("6l6-gc")
        field.send_keys(Keys.ENTER)
        self.wait_for(lambda b: b.current_url.endswith("/en/types/6L6GC.html"))

    # --- a type's page ----------------------------------------------------------------

    def test_type_page_has_the_pin_table_and_a_diagram_drawn_for_it(self):
        browser = self.open("en/types/ECC83.html")
        self.assertEqual(browser.title, "ECC83 \u2013 Zelvo tube catalog")
        self.assertEqual(browser.find_element(By.TAG_NAME, "html").get_attribute("lang"), "en")
        records = browser.find_elements(By.CSS_SELECTOR, "article.record")
        self.assertGreater(len(records), 1, "every record of the name on one page")
        first = records[0]
        rows = first.find_elements(By.CSS_SELECTOR, "table.pins tbody tr")
        self.assertEqual([r.find_element(By.TAG_NAME, "th").text for r in rows],
                         [str(n) for n in range(1, 10)])
        self.assertEqual(len(first.find_elements(By.CSS_SELECTOR, "table.pins thead th")), 3)
        svg = first.find_element(By.CSS_SELECTOR, "svg.base-diagram")
        self.assertIn("B9A", svg.find_element(By.TAG_NAME, "title").get_attribute("textContent"))
        labels = [e.get_attribute("textContent")
                  for e in svg.find_elements(By.CSS_SELECTOR, "text.label")]
        self.assertEqual(labels, ["a'", "g1'", "k'", "h", "h", "a''", "g1''", "k''", "h-ct"])
        heater = [e.find_element(By.CSS_SELECTOR, "text.number").get_attribute("textContent")
                  for e in svg.find_elements(By.CSS_SELECTOR, "g.pin.heater")]
        self.assertEqual(heater, ["4", "5", "9"])
        # Drawn seen from below, clockwise from the gap at the bottom: pin 1 left of the gap,
        # pin 5 at the top, pin 9 right of the gap.
        centres = {}
        for pin in svg.find_elements(By.CSS_SELECTOR, "g.pin circle"):
            centres[len(centres) + 1] = (float(pin.get_attribute("cx")),
                                         float(pin.get_attribute("cy")))
        self.assertLess(centres[1][0], centres[9][0])
        self.assertGreater(centres[1][1], centres[5][1])
        self.assertEqual(min(centres.values(), key=lambda c: c[1]), centres[5])
        self.assertEqual(self.resources_outside_site(), [])
        ARTEFACTS.mkdir(parents=True, exist_ok=True)
        self.assertTrue(browser.save_screenshot(str(ARTEFACTS / "ECC83.png")))

    def substitutes(self):
        """Each substitute on the page: name, mark, note."""
        found = []
        for item in self.browser.find_elements(By.CSS_SELECTOR, "section.substitutes li"):
            mark = item.find_elements(By.CSS_SELECTOR, ".mark")
            note = item.find_elements(By.CSS_SELECTOR, ".note")
            found.append((item.find_element(By.CSS_SELECTOR, "a, .unlisted").text,
                          mark[0].text if mark else "", note[-1].text if note else ""))
        return found

    def test_substitutes_are_marked_direct_first_and_linked(self):
        self.open("en/types/12AX7A.html")
        subs = self.substitutes()
        marks = [mark for _, mark, _ in subs]
        self.assertEqual(marks, sorted(marks), "direct substitutes first")  # "direct" < "near"
        by_name = {name: (mark, note) for name, mark, note in subs}
        self.assertEqual(by_name["7025"][0], "direct")
        self.assertEqual(by_name["12AX7"][0], "near")
        self.assertIn("controlled heater warm-up", by_name["12AX7"][1])
        browser = self.open("en/types/ECC83.html")
        self.assertEqual(dict((n, m) for n, m, _ in self.substitutes()).get("12AX7"), "direct")
        link = browser.find_element(By.CSS_SELECTOR, "section.substitutes a[href='12AX7.html']")
        link.click()
        self.wait_for(lambda b: b.find_element(By.TAG_NAME, "h1").text == "12AX7")

    def test_a_top_cap_is_drawn_where_the_record_names_one(self):
        browser = self.open("en/types/6F5.html")
        cap = browser.find_element(By.CSS_SELECTOR, "svg.base-diagram g.cap text")
        self.assertEqual(cap.get_attribute("textContent"), "top cap g1")
        # An octal base: eight pins around the key.
        self.assertEqual(len(browser.find_elements(By.CSS_SELECTOR, "svg g.pin")), 8)
        self.assertEqual(len(browser.find_elements(By.CSS_SELECTOR, "svg rect.key")), 1)

    def test_category_pages_list_their_types(self):
        browser = self.open("en/index.html")
        browser.find_element(By.LINK_TEXT, "Double triodes").click()
        self.wait_for(lambda b: b.find_element(By.TAG_NAME, "h1").text == "Double triodes")
        names = [a.text for a in browser.find_elements(By.CSS_SELECTOR, "ul.types a")]
        self.assertIn("ECC83", names)
        self.assertNotIn("EL84", names)
        browser.find_element(By.LINK_TEXT, "ECC83").click()
        self.wait_for(lambda b: b.find_element(By.TAG_NAME, "h1").text == "ECC83")

    # --- the heater strings ------------------------------------------------------------

    def test_heater_page_works_out_the_string_as_zelvo_heaters_does(self):
        cases = [
            # language, tubes, parallel, supply
            ("en", "12BE6 12BA6 12AV6 50C5 35W4", False, "230"),
            ("en", "12be6, 12BA6,12AV6 50C5 35W4", False, ""),
            ("en", "ECC83 EL84", False, ""),
            ("en", "ECC83 EL84 6V6GT", True, ""),
            ("en", "12AX7A 12AX7", False, ""),
            ("en", "50C5 35W4", False, "50"),
            ("en", "6V6GT", False, "6.3"),
            ("de", "ECC83 ECC82", False, "230"),
            ("de", "ECC83 EL84 6V6GT", True, ""),
        ]
        for language, tubes, parallel, supply in cases:
            with self.subTest(language=language, tubes=tubes, parallel=parallel, supply=supply):
                command = [str(STAGE / "bin" / "zelvo"), "--lang", language, "heaters"]
                if parallel:
                    command.append("--parallel")
                if supply:
                    command += ["--supply", supply]
                result = subprocess.run(command + tubes.replace(",", " ").split(),
                                        capture_output=True, text=True,
                                        env=dict(os.environ, LC_ALL="C.UTF-8"))
                lines = result.stdout.splitlines()
                expected_rows = [l.split("\t")[:3] for l in lines if "\t" in l]
                expected_lines = [l for l in lines if "\t" not in l]
                browser = self.open(language + "/heaters.html")
                browser.find_element(By.ID, "heater-names").send_keys(tubes)
                if parallel:
                    browser.find_element(By.CSS_SELECTOR, "input[value=parallel]").click()
                if supply:
                    browser.find_element(By.ID, "supply").send_keys(supply)
                browser.find_element(By.CSS_SELECTOR, "form.heaters button").click()
                self.wait_for(lambda b: b.find_elements(By.CSS_SELECTOR, "#heater-answer p"))
                rows = [[c.text for c in r.find_elements(By.CSS_SELECTOR, "th, td")][:3]
                        for r in browser.find_elements(By.CSS_SELECTOR, "table.heater-string tr")]
                self.assertEqual(rows, expected_rows)
                said = [p.text for p in browser.find_elements(By.CSS_SELECTOR, "#heater-answer p")]
                self.assertEqual(said, expected_lines)
                fails = browser.find_elements(By.CSS_SELECTOR, "#heater-answer .verdict.fails")
                self.assertEqual(bool(fails), result.returncode == 1)

    def test_heater_page_names_a_type_it_does_not_know(self):
        browser = self.open("en/heaters.html")
        browser.find_element(By.ID, "heater-names").send_keys("ECC83 XYZ99")
        browser.find_element(By.CSS_SELECTOR, "form.heaters button").click()
        self.wait_for(lambda b: b.find_elements(By.CSS_SELECTOR, "#heater-answer p"))
        self.assertEqual([p.text for p in browser.find_elements(By.CSS_SELECTOR, "#heater-answer p")],
                         ['no type "XYZ99" in the catalog'])

    # --- the German site, the phone, the printer ------------------------------------------

    def test_german_site_searches_and_labels_in_german(self):
        self.search("ecc83", "de/index.html")
        self.assertEqual(self.result_names()[0], "ECC83")
        self.assertEqual(self.browser.find_element(By.TAG_NAME, "html").get_attribute("lang"),
                         "de")
        self.browser.find_element(By.ID, "search").send_keys(Keys.ENTER)
        self.wait_for(lambda b: b.current_url.endswith("/de/types/ECC83.html"))
        headers = [th.text for th in self.browser.find_elements(
            By.CSS_SELECTOR, "article.record table.pins thead th")][:3]
        self.assertEqual(headers, ["Stift", "Anschluss", "Kurzzeichen"])
        facts = [dt.text for dt in self.browser.find_elements(By.CSS_SELECTOR, "dl.facts dt")]
        self.assertIn("Sockel", facts)
        title = self.browser.find_element(By.CSS_SELECTOR, "svg.base-diagram title")
        self.assertIn("von unten gesehen", title.get_attribute("textContent"))
        words = {td.text for td in self.browser.find_elements(By.CSS_SELECTOR, "table.fits td.fit")}
        self.assertTrue(words)
        self.assertLessEqual(words, {"gleich", "andere Heizung", "mit Unterschieden"})
        self.assertEqual(self.browser.find_element(By.CSS_SELECTOR, "#fits h2").text,
                         "Passt in Fassung")

    def test_pages_are_readable_at_320_pixels(self):
        self.browser.set_window_size(320, 800)
        for page in ("index.html", "en/index.html", "en/types/ECC83.html", "de/heaters.html",
                     "en/categories/category-01.html", "de/types/6SN7GT.html"):
            with self.subTest(page=page):
                browser = self.open(page)
                inner, scroll = browser.execute_script(
                    "return [window.innerWidth, document.documentElement.scrollWidth]")
                self.assertLessEqual(scroll, inner, "the page scrolls sideways")

    def test_print_shows_the_type_without_navigation(self):
        browser = self.open("en/types/ECC83.html")
        browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            nav = browser.find_element(By.CSS_SELECTOR, "nav.crumbs")
            self.assertFalse(nav.is_displayed())
            self.assertTrue(browser.find_element(By.CSS_SELECTOR, "svg.base-diagram")
                            .is_displayed())
            second = browser.find_elements(By.CSS_SELECTOR, "article.record")[1]
            self.assertEqual(browser.execute_script(
                "return getComputedStyle(arguments[0]).breakBefore", second), "page")
        finally:
            browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})


class WrittenFiles(unittest.TestCase):
    """What the files themselves hold, every one of them."""

    @classmethod
    def setUpClass(cls):
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="zelvo-site-files."))
        cls.site = cls.work / "site"
        subprocess.run([str(STAGE / "bin" / "zelvo"), "site", str(cls.site)], check=True,
                       capture_output=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_no_page_refers_to_anything_outside_the_site(self):
        from html.parser import HTMLParser

        class Links(HTMLParser):
            def __init__(self):
                super().__init__()
                self.found = []

            def handle_starttag(self, tag, attrs):
                for name, value in attrs:
                    if name in ("href", "src", "action", "xlink:href") and value is not None:
                        self.found.append(value)

        pages = list(self.site.rglob("*.html"))
        self.assertGreater(len(pages), 500)
        for page in pages:
            parser = Links()
            parser.feed(page.read_text(encoding="utf-8"))
            for link in parser.found:
                parts = urllib.parse.urlsplit(link)
                self.assertEqual((parts.scheme, parts.netloc), ("", ""), f"{page}: {link}")
                target = (page.parent / urllib.parse.unquote(parts.path)).resolve()
                self.assertTrue(target.is_file(), f"{page}: {link} leads nowhere")
                self.assertTrue(str(target).startswith(str(self.site.resolve())), link)

    def fits_rows(self, page):
        """The rows of a page's table of what fits the socket: name, fit word, heater."""
        from html.parser import HTMLParser

        class Rows(HTMLParser):
            def __init__(self):
                super().__init__()
                self.inside, self.rows, self.cell = False, [], None

            def handle_starttag(self, tag, attrs):
                if tag == "table" and ("class", "fits") in attrs:
                    self.inside = True
                elif self.inside and tag == "tr":
                    self.rows.append([])
                elif self.inside and tag in ("th", "td"):
                    self.cell = ""

            def handle_endtag(self, tag):
                if tag == "table":
                    self.inside = False
                elif self.inside and tag in ("th", "td") and self.cell is not None:
                    self.rows[-1].append(self.cell)
                    self.cell = None

            def handle_data(self, data):
                if self.cell is not None:
                    self.cell += data

        parser = Rows()
        parser.feed(page.read_text(encoding="utf-8"))
        return [row[:3] for row in parser.rows[1:]]  # without the header row

    def test_what_fits_the_socket_is_the_answer_of_zelvo_fits(self):
        for name in ("EL34", "ECC83", "6V6GT", "EZ80", "6SN7GT", "GZ34", "6F5"):
            with self.subTest(name=name):
                fits = subprocess.run([str(STAGE / "bin" / "zelvo"), "fits", name],
                                      capture_output=True, text=True,
                                      env=dict(os.environ, LC_ALL="C.UTF-8"))
                expected = [line.split("\t")[:3] for line in fits.stdout.splitlines()]
                rows = self.fits_rows(self.site / "en" / "types" / (name + ".html"))
                self.assertEqual([[n.replace(" (not in this catalog)", ""), f, h]
                                  for n, f, h in rows], expected)
                if not expected:
                    page = (self.site / "en" / "types" / (name + ".html")).read_text()
                    self.assertIn("No other type fits this socket.", page)

    def test_search_data_is_one_json_document_in_its_statement(self):
        for language in ("en", "de"):
            with self.subTest(language=language):
                text = (self.site / language / "search-data.js").read_text(encoding="utf-8")
                prefix, suffix = "window.zelvoSearchData = ", ";\n"
                self.assertTrue(text.startswith(prefix) and text.endswith(suffix))
                data = json.loads(text[len(prefix):-len(suffix)])
                names = [t[0] for t in data["types"]]
                self.assertIn("ECC83", names)
                for name, page, _, _, _ in data["types"]:
                    self.assertTrue((self.site / language / page).is_file(), page)


if __name__ == "__main__":
    unittest.main(verbosity=2)
