// The page in a real browser, as a user meets it: typing, clicking, keys,
// dragging, the wheel, the mouse over the panel, copying; the formula's texts
// checked against telm-expand and its pixels against the typesetter's rows;
// served with its strict security policy, audited by axe-core, on a phone's
// width, installable and offline. Exits 77 (skipped) when the browser is not
// installed.
//   node web/test/page_test.mjs chromium|firefox SITE_FOLDER TELM_EXPAND
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { POLICY, launch, openPage, serve } from "./browser.mjs";
import { audit } from "./audit.mjs";
import { offline } from "./offline.mjs";

const [browserName, site, telmExpand] = process.argv.slice(2);
if (!browserName || !site || !telmExpand) {
  console.error("usage: page_test.mjs chromium|firefox SITE_FOLDER TELM_EXPAND");
  process.exit(2);
}

// telm-expand's output for a command, as lines.
function expand(format, count, func, relation) {
  const args = ["--format", format, "--count", count, func, relation];
  return execFileSync(telmExpand, args, { encoding: "utf8" }).trimEnd().split("\n");
}

// Replaces a field's text as a paste would: select all, insert the text.
async function setField(page, id, text) {
  await page.focus(`#${id}`);
  await page.$eval(`#${id}`, (field) => field.select());
  if (text === "") await page.keyboard.press("Backspace");
  else if (browserName === "chromium") await page.keyboard.sendCharacter(text);
  // WebDriver BiDi types one key at a time; the editor's own insertion is
  // the paste's path there, with the field's length limit applied.
  else await page.$eval(`#${id}`, (_, text) => document.execCommand("insertText", false, text), text);
}

const fieldValue = (page, id) => page.$eval(`#${id}`, (field) => field.value);
const isHidden = (page, id) => page.$eval(`#${id}`, (element) => element.hidden);
const formulaLabel = (page) => page.$eval("#formula", (canvas) => canvas.getAttribute("aria-label"));
const scrollState = (page) =>
  page.$eval("#scroll", (bar) => ({ value: Number(bar.value), max: Number(bar.max) }));

// Counts the pixels darker than a light grey in each rectangle [x0, y0, x1,
// y1) of the formula picture, which the tests load at a device pixel ratio
// of 1 so that canvas pixels are the design's pixels.
function ink(page, rects) {
  return page.evaluate((rects) => {
    const canvas = document.getElementById("formula");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    return rects.map(([x0, y0, x1, y1]) => {
      let n = 0;
      for (let y = y0; y < y1; ++y) {
        for (let x = x0; x < x1; ++x) {
          const i = (y * canvas.width + x) * 4;
          if (data[i] < 200 || data[i + 1] < 200 || data[i + 2] < 200) ++n;
        }
      }
      return n;
    });
  }, rects);
}
const pixel = (page, x, y) =>
  page.evaluate((x, y) => {
    const canvas = document.getElementById("formula");
    return Array.from(canvas.getContext("2d").getImageData(x, y, 1, 1).data.slice(0, 3));
  }, x, y);
const WHOLE = [0, 0, 433, 209];

async function command(page, count, relation, func) {
  await setField(page, "count", count);
  await setField(page, "relation", relation);
  await page.click(`#${func}`);
}

const checks = [];
const check = (name, run) => checks.push({ name, run });

// Start-up ---------------------------------------------------------------------

check("start-up: caption, language, texts, white formula, hidden error", async ({ page }) => {
  assert.equal(await page.title(), "Telm 2009 (справочник по математике)");
  assert.equal(await page.$eval("html", (html) => html.lang), "ru");
  assert.equal(await page.$eval("#title", (e) => e.textContent),
               "Теоремы сложения для суммы и разности аргументов.");
  assert.equal(await fieldValue(page, "count"), "1");
  assert.equal(await fieldValue(page, "relation"), "X1");
  assert.equal(await isHidden(page, "error"), true);
  assert.deepEqual(await ink(page, [WHOLE]), [0]);
  assert.deepEqual(await pixel(page, 216, 100), [255, 255, 255]);
  assert.equal(await page.evaluate(() => document.activeElement.id), "count");
});

check("every control has an accessible name, none an aria-label repeating its label", async ({ page }) => {
  const controls = await page.$$eval("input, button, canvas", (controls) => controls.map((c) => ({
    id: c.id,
    label: c.labels?.[0]?.textContent ?? null,
    aria: c.getAttribute("aria-label"),
    text: c.tagName === "BUTTON" ? c.textContent : null,
  })));
  const unnamed = controls.filter((c) => !c.label && !c.aria && !c.text).map((c) => c.id);
  assert.deepEqual(unnamed, []);
  const repeated = controls.filter((c) => c.aria !== null && (c.aria === c.label || c.aria === c.text));
  assert.deepEqual(repeated, []);
  assert.equal(await page.$eval("#formula", (c) => c.getAttribute("role")), "img");
  assert.deepEqual(controls.filter((c) => c.label !== null).map((c) => [c.id, c.label]),
                   [["count", "число аргументов"], ["relation", "связь между аргументами"]]);
});

check("the head: a description, the manifest, deferred scripts; the title an h1 looking as before", async ({ page }) => {
  const head = await page.evaluate(() => ({
    description: document.querySelector('meta[name="description"]')?.content ?? "",
    manifest: document.querySelector('link[rel="manifest"]')?.getAttribute("href"),
    scripts: [...document.scripts].map((s) => [s.getAttribute("src"), s.defer]),
  }));
  assert.ok(head.description.length > 50 && head.description.includes("sin"), head.description);
  assert.equal(head.manifest, "manifest.webmanifest");
  assert.deepEqual(head.scripts, [["canvas_bridge.js", true], ["telm.js", true], ["app.js", true]]);
  const title = await page.$eval("#title", (e) => {
    const style = getComputedStyle(e);
    const box = e.getBoundingClientRect();
    return { tag: e.tagName, size: style.fontSize, weight: style.fontWeight, margin: style.margin,
             background: style.backgroundColor, box: [box.left, box.top, box.width, box.height] };
  });
  assert.deepEqual(title, { tag: "H1", size: "24px", weight: "400", margin: "0px",
                            background: "rgb(0, 255, 255)", box: [24, 8, 643, 29] });
});

// Fields -----------------------------------------------------------------------

check("the count is normalised on every change and refills the relation", async ({ page }) => {
  const cases = [
    { typed: "3", count: "3", relation: "X1+X2+X3" },
    { typed: "12", count: "9", relation: "X1+X2+X3+X4+X5+X6+X7+X8+X9" },
    { typed: "0", count: "1", relation: "X1" },
    { typed: "abc", count: "1", relation: "X1" },
    { typed: "$3", count: "$3", relation: "X1+X2+X3" },
    { typed: "", count: "", relation: "X1" },
    { typed: "-5", count: "1", relation: "X1" },
  ];
  for (const c of cases) {
    await setField(page, "count", c.typed);
    assert.deepEqual(
      { typed: c.typed, count: await fieldValue(page, "count"), relation: await fieldValue(page, "relation") },
      { typed: c.typed, count: c.count, relation: c.relation });
  }
});

// Commands ---------------------------------------------------------------------

check("the four commands show telm-expand's formula (aria-label, copy buttons)", async ({ page }) => {
  const cases = [
    { count: "1", relation: "X1", func: "sin" },
    { count: "2", relation: "X1+X2", func: "cos" },
    { count: "3", relation: "X1+X2-X3", func: "sin" },
    { count: "2", relation: "X1-X2", func: "tg" },
    { count: "3", relation: "X1-X2+X3", func: "ctg" },
    { count: "1", relation: "X1", func: "tg" },
    { count: "9", relation: "X1+X2+X3+X4+X5+X6+X7+X8+X9", func: "sin" },
    { count: "9", relation: "X1-X2+X3-X4+X5-X6+X7-X8+X9", func: "ctg" },
  ];
  for (const c of cases) {
    await command(page, c.count, c.relation, c.func);
    const fraction = c.func === "tg" || c.func === "ctg";
    const numeratorOnly = fraction && c.count === "1";
    const unicode = expand("unicode", c.count, c.func, c.relation);
    const text = expand("text", c.count, c.func, c.relation);
    const expected = {
      // The formula's words read a fraction as one.
      unicode: fraction && !numeratorOnly
        ? `дробь: числитель ${unicode[0]}; знаменатель ${unicode[1]}`
        : unicode[0],
      text: !fraction ? text[0] : numeratorOnly ? text[0] : `(${text[0]})/(${text[1]})`,
      latex: numeratorOnly ? null : expand("latex", c.count, c.func, c.relation)[0],
    };
    const shown = {
      unicode: await formulaLabel(page),
      text: await copied(page, "copy-text"),
      latex: numeratorOnly ? null : await copied(page, "copy-latex"),
    };
    assert.deepEqual({ ...c, ...shown }, { ...c, ...expected });
  }
});

check("the formula's MathML twin: a fraction a screen reader can walk, on no screen", async ({ page }) => {
  const [numerator, denominator] = expand("unicode", "2", "tg", "X1+X2");
  const label = `дробь: числитель ${numerator}; знаменатель ${denominator}`;
  await command(page, "2", "X1+X2", "tg");
  // The twin is written when the browser is idle: until then it may still be the last command's.
  await page.waitForFunction(
    (wanted) => document.querySelector("#formula-math math")?.getAttribute("aria-label") === wanted,
    { timeout: 5000 }, label);
  const twin = await page.$eval("#formula-math", (e) => {
    const math = e.querySelector("math");
    const box = e.getBoundingClientRect();
    return { label: math.getAttribute("aria-label"), parts: math.querySelector("mfrac").children.length,
             hidden: e.closest("[aria-hidden=true]") !== null, size: [box.width, box.height] };
  });
  assert.deepEqual(twin, { label, parts: 2, hidden: false, size: [1, 1] });
  await command(page, "2", "X1+X2", "sin");
  await page.waitForFunction(() => !document.querySelector("#formula-math mfrac"), { timeout: 5000 });
});

// Clicks a copy button and reads the clipboard back.
async function copied(page, button) {
  await page.evaluate(() => navigator.clipboard.writeText("-"));
  await page.click(`#${button}`);
  await page.waitForFunction(() => document.getElementById("status").textContent !== "");
  const text = await page.evaluate(() => navigator.clipboard.readText());
  await page.$eval("#status", (status) => { status.textContent = ""; });
  return text;
}

check("plain formula pixels: ink on rows 20 and 30 only", async ({ page }) => {
  await command(page, "1", "X1", "sin");
  // "sin(X1)": s at 12 ... the small 1 at x 52 on row 30 (a cell of 7), ")" at 59.
  const [above, line, subscript, below, right] = await ink(page, [
    [0, 0, 433, 20], [12, 20, 52, 40], [52, 30, 58, 37], [0, 40, 433, 209], [75, 0, 433, 209],
  ]);
  assert.equal(above, 0);
  assert.ok(line > 40, `ink of "sin(x" ${line}`);
  assert.ok(subscript > 3, `ink of the subscript ${subscript}`);
  assert.equal(below, 0);
  assert.equal(right, 0);
  const scroll = await scrollState(page);
  assert.deepEqual(scroll, { value: 0, max: 7 });
});

check("fraction pixels: the bar on row 50 from x 8 to the last character + 10", async ({ page }) => {
  await command(page, "2", "X1+X2", "tg");
  // Numerator "tn(x1)+tn(x2)" ends at 116, the denominator "1-tn(x1)tn(x2)" at 126.
  for (let x = 8; x < 136; ++x) assert.deepEqual(await pixel(page, x, 50), [0, 0, 0], `x ${x}`);
  assert.deepEqual(await pixel(page, 7, 50), [255, 255, 255]);
  assert.deepEqual(await pixel(page, 136, 50), [255, 255, 255]);
  const [numerator, denominator, beyond] = await ink(page, [[12, 26, 126, 46], [12, 51, 136, 70], [150, 0, 433, 209]]);
  assert.ok(numerator > 100 && denominator > 100, `${numerator} ${denominator}`);
  assert.equal(beyond, 0);
  assert.deepEqual(await scrollState(page), { value: 0, max: 14 });
});

check("one-argument tg: the numerator alone, no bar", async ({ page }) => {
  await command(page, "1", "X1", "tg");
  const [numerator, bar, below] = await ink(page, [[12, 26, 70, 46], [0, 46, 433, 56], [0, 46, 433, 209]]);
  assert.ok(numerator > 20);
  assert.equal(bar, 0);
  assert.equal(below, 0);
  assert.deepEqual(await scrollState(page), { value: 0, max: 6 });
});

check("a rejected relation shows the error label and changes nothing else", async ({ page }) => {
  await command(page, "2", "X1+X2", "sin");
  const before = { label: await formulaLabel(page), ink: await ink(page, [WHOLE]), scroll: await scrollState(page) };
  for (const relation of ["X1+X3", "X1*X2", "x1+x2", "X1+X2+", ""]) {
    await setField(page, "relation", relation);
    assert.equal(await isHidden(page, "error"), true, "an edit hides the label");
    for (const func of ["sin", "tg"]) {
      await page.click(`#${func}`);
      assert.equal(await isHidden(page, "error"), false, `${relation} ${func}`);
      assert.equal(await page.$eval("#error", (e) => e.textContent),
                   " неверная связь между аргументами или аргументы. ");
    }
    const after = { label: await formulaLabel(page), ink: await ink(page, [WHOLE]), scroll: await scrollState(page) };
    assert.deepEqual(after, before);
  }
  await page.click("#sin");
  await setField(page, "count", "3");
  assert.equal(await isHidden(page, "error"), true, "a count edit hides the label");
});

// Scrolling --------------------------------------------------------------------

check("scrolling: keys, drag and wheel move by characters and redraw", async ({ page }) => {
  await command(page, "2", "X1+X2", "sin");
  await page.focus("#scroll");
  const keys = [
    ["End", 29], ["Home", 0], ["ArrowRight", 1], ["ArrowDown", 2], ["PageDown", 3],
    ["ArrowLeft", 2], ["ArrowUp", 1], ["PageUp", 0], ["PageUp", 0],
  ];
  for (const [key, position] of keys) {
    await page.keyboard.press(key);
    assert.equal((await scrollState(page)).value, position, key);
  }
  await page.keyboard.press("End");
  assert.deepEqual(await ink(page, [WHOLE]), [0], "empty at the end");
  await page.keyboard.press("Home");
  // At offset 5 the digit 1 is the first character, large on row 20.
  for (let i = 0; i < 5; ++i) await page.keyboard.press("ArrowRight");
  // A small glyph on row 30 never reaches above it; the large 1 does.
  const [large, subscript] = await ink(page, [[12, 20, 19, 30], [74, 30, 80, 37]]);
  assert.ok(large > 3 && subscript > 3, `${large} ${subscript}`);

  const box = await (await page.$("#formula")).boundingBox();
  await page.keyboard.press("Home");
  await page.mouse.move(box.x + 300, box.y + 100);
  await page.mouse.down();
  await page.mouse.move(box.x + 250, box.y + 100, { steps: 5 });
  await page.mouse.up();
  assert.equal((await scrollState(page)).value, 5, "a drag of 50 pixels");
  await page.mouse.wheel({ deltaY: 120 });
  await page.waitForFunction(() => Number(document.getElementById("scroll").value) > 5);
  await page.focus("#formula");
  await page.keyboard.press("End");
  assert.equal((await scrollState(page)).value, 29, "keys on the formula");
});

check("scrolling before any command draws nothing", async ({ fresh }) => {
  const { page } = await fresh();
  await page.focus("#scroll");
  await page.keyboard.press("ArrowRight");
  assert.equal((await scrollState(page)).value, 1);
  assert.deepEqual(await ink(page, [WHOLE]), [0]);
  await page.close();
});

// Keyboard ---------------------------------------------------------------------

check("Tab visits every control in the window's order, then the page's own", async ({ page }) => {
  await command(page, "2", "X1+X2", "sin");
  await page.focus("#count");
  const visited = [];
  for (let i = 0; i < 10; ++i) {
    await page.keyboard.press("Tab");
    visited.push(await page.evaluate(() => document.activeElement.id));
  }
  // The formula before its scroll bar, as the picture lies above the bar.
  assert.deepEqual(visited.slice(0, 10), ["relation", "sin", "cos", "tg", "ctg", "formula",
                                          "scroll", "show-derivation", "copy-text", "copy-latex"]);
  await page.focus("#relation");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  assert.equal(await formulaLabel(page), expand("unicode", "2", "sin", "X1+X2")[0]);
});

// Derivation -------------------------------------------------------------------

// The last step of the derivation written (scrolled to), its <math>'s label.
async function lastStepLabel(page) {
  await page.$eval("#derivation .step:last-of-type", (step) => step.scrollIntoView());
  await page.waitForFunction(() => document.querySelector("#derivation .step:last-of-type > math"),
    { timeout: 5000 });
  return page.$eval("#derivation .step:last-of-type > math", (math) => math.getAttribute("aria-label"));
}

check("the derivation: steps in MathML below the formula, broken to the page's width", async ({ page }) => {
  await command(page, "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9", "sin");
  await page.click("#show-derivation");
  assert.equal(await isHidden(page, "derivation"), false);
  const steps = await page.$$eval("#derivation .step", (s) => s.length);
  const reasons = await page.$$eval("#derivation .reason", (p) => p.map((e) => e.textContent));
  assert.ok(steps >= 3, `${steps} steps`);
  assert.equal(reasons.length, steps);
  // The first step is written at once, the last when it comes into view.
  assert.ok(await page.$eval("#derivation .step > math[display=block]", (m) => m.textContent.length > 0));
  assert.equal(await lastStepLabel(page), `= ${await formulaLabel(page)}`, "the last step is the formula shown");
  const room = await page.$eval("#derivation", (d) => d.clientWidth);
  const last = await page.$eval("#derivation .step:last-of-type > math", (m) => {
    const box = m.getBoundingClientRect();
    return { width: box.width, height: box.height, rows: m.querySelectorAll("mtr").length };
  });
  assert.ok(last.width <= room, `${last.width} of ${room}`);
  assert.ok(last.rows > 20 && last.height > 20 * 20, `the nine-argument sum takes many rows: ${JSON.stringify(last)}`);
  // A new command writes the derivation again; hiding it hides it.
  await command(page, "2", "X1+X2", "tg");
  const [numerator, denominator] = expand("unicode", "2", "tg", "X1+X2");
  assert.equal(await lastStepLabel(page), `= дробь: числитель ${numerator}; знаменатель ${denominator}`);
  assert.ok(await page.$eval("#derivation .step:last-of-type mfrac", (f) => f.children.length === 2));
  await page.click("#show-derivation");
  assert.equal(await isHidden(page, "derivation"), true);
});

check("nine-argument tg on a phone at ratio 3: every step written, the last one visible", async ({ fresh }) => {
  const { page } = await fresh("", { width: 390, height: 800, scale: 3 });
  await command(page, "9", "X1+X2+X3+X4+X5+X6+X7+X8+X9", "tg");
  await page.click("#show-derivation");
  const label = await lastStepLabel(page);
  assert.ok(label.startsWith("= дробь: числитель "), label.slice(0, 80));
  // Its end scrolled to: the ink there is the step's own MathML.
  await page.$eval("#derivation .step:last-of-type > math", (m) => m.scrollIntoView({ block: "end" }));
  const last = await page.$eval("#derivation .step:last-of-type > math", (m) => {
    const box = m.getBoundingClientRect();
    const lastRow = [...m.querySelectorAll("mtr")].at(-1).getBoundingClientRect();
    const probe = document.elementFromPoint(lastRow.left + lastRow.width / 2, lastRow.top + lastRow.height / 2);
    return { width: box.width, height: box.height, room: m.parentElement.clientWidth,
             probe: probe?.tagName, row: [lastRow.top, lastRow.height, window.innerHeight],
             shown: getComputedStyle(m).visibility === "visible" && m.contains(probe) };
  });
  assert.ok(last.height > 1000, JSON.stringify(last));
  assert.ok(last.width <= last.room, JSON.stringify(last));
  assert.ok(last.shown, `the last step's last row is on the screen: ${JSON.stringify(last)}`);
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
  assert.ok(overflow <= 0, `${overflow} px wider than the screen`);
  await page.close();
});

check("printed: the formula and the derivation on white, each reason under its step, no controls", async ({ fresh }) => {
  const { page } = await fresh();
  await command(page, "3", "X1+X2-X3", "tg");
  await page.click("#show-derivation");
  // On screen each step is a block with its reason right after it.
  const order = await page.$$eval("#derivation > .step, #derivation > p", (parts) => parts.map((p) => p.tagName));
  for (let i = 0; i < order.length; i += 2) assert.deepEqual(order.slice(i, i + 2), ["DIV", "P"]);
  // The print rules applied to the screen (not every browser's driver can
  // emulate print media), after the event a browser sends before printing.
  const printRules = (media) => page.evaluate((media) => {
    for (const sheet of document.styleSheets) {
      for (const rule of sheet.cssRules) {
        if (rule instanceof CSSMediaRule && /print|all/.test(rule.media.mediaText) &&
            rule.cssText.includes("#derivation")) rule.media.mediaText = media;
      }
    }
  }, media);
  await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
  await printRules("all");
  const shown = await page.evaluate(() => {
    const visible = (e) => getComputedStyle(e).display !== "none" && e.getBoundingClientRect().height > 0;
    const controls = [...document.querySelectorAll("input, button, label, #title, #panel, #error, .routes")];
    return {
      controls: controls.filter(visible).map((e) => e.id),
      formula: visible(document.getElementById("formula")),
      steps: [...document.querySelectorAll("#derivation .step > math")].filter(visible).length,
      background: getComputedStyle(document.body).backgroundColor,
    };
  });
  await printRules("print");
  assert.deepEqual(shown.controls, [], "no control is printed");
  assert.ok(shown.formula, "the formula is printed");
  assert.equal(shown.steps, order.length / 2, "every step is printed");
  assert.equal(shown.background, "rgb(255, 255, 255)");
});

check("a printed PDF: every step, the steps never scrolled to among them, and no control", async ({ fresh }) => {
  // A short screen, so that most steps are far from it when printing starts.
  const { page } = await fresh("?f=tg&n=5&r=X1%2BX2-X3%2BX4-X5", { width: 1000, height: 300 });
  for (const id of ["show-derivation", "show-check", "show-values"]) await page.click(`#${id}`);
  await page.evaluate(() => window.scrollTo(0, 0));
  // The words each reason opens with, before its first formula.
  const reasons = await page.$$eval("#derivation .reason", (p) => p.map((e) =>
    (e.firstChild?.nodeType === Node.TEXT_NODE ? e.firstChild.textContent : "").split(";")[0].trim()));
  const written = await page.$$eval("#derivation .step", (s) => s.filter((e) => e.dataset.written).length);
  assert.ok(written < reasons.length, `${written} of ${reasons.length} steps written before printing`);
  const folder = mkdtempSync(join(tmpdir(), "telm-print-"));
  try {
    const file = join(folder, "page.pdf");
    writeFileSync(file, await page.pdf({ format: "A4" }));
    const text = execFileSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" }).replace(/\s+/g, " ");
    for (const reason of reasons.filter((r) => r)) assert.ok(text.includes(reason.replace(/\s+/g, " ").trim()), reason);
    // The result, the last step: its denominator's first terms, whose
    // arguments the PDF holds as mathematical italic x and a digit.
    const [, denominator] = expand("unicode", "5", "tg", "X1+X2-X3+X4-X5");
    const start = denominator.split(" ").slice(0, 5).join(" ")
      .replace(/x([₀-₉])/gu, (_, d) => `𝑥 ?${d.codePointAt(0) - 0x2080}`);
    assert.ok(new RegExp(start, "u").test(text), `the last step is printed: ${start}`);
    for (const control of ["Показать вывод", "Копировать", "Проверить", "Подсказка", "Новое задание",
                           "Вычислить", "через синус", "Выберите число"]) {
      assert.ok(!text.includes(control), `"${control}" is printed`);
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
  await page.close();
});

check("tg and ctg: the two routes, the choice kept for the next command", async ({ fresh }) => {
  const { page } = await fresh();
  await command(page, "3", "X1+X2+X3", "tg");
  await page.click("#show-derivation");
  const labels = () => page.$$eval("#derivation .routes label", (l) => l.map((e) => e.textContent.trim()));
  const count = () => page.$$eval("#derivation .step", (c) => c.length);
  assert.deepEqual(await labels(), ["через синус и косинус", "через формулу тангенса"]);
  const shown = await formulaLabel(page);
  const bySineCosine = await count();
  await page.click('#derivation input[name="route"][value="1"]');
  await page.waitForFunction((n) => document.querySelectorAll("#derivation .step").length !== n, {}, bySineCosine);
  const reasons = await page.$$eval("#derivation .reason", (p) => p.map((e) => e.textContent).join("\n"));
  assert.ok(reasons.includes("формула тангенса"), reasons);
  const [numerator, denominator] = expand("unicode", "3", "tg", "X1+X2+X3");
  assert.equal(await lastStepLabel(page), `= дробь: числитель ${numerator}; знаменатель ${denominator}`,
    "both routes end at the formula on show");
  assert.ok(shown.length > 0);
  // The next command keeps the route; sin offers none.
  await command(page, "3", "X1-X2+X3", "ctg");
  assert.deepEqual(await labels(), ["через синус и косинус", "через формулу котангенса"]);
  assert.equal(await page.$eval('#derivation input[name="route"][value="1"]', (i) => i.checked), true);
  await command(page, "3", "X1-X2+X3", "sin");
  assert.deepEqual(await labels(), []);
});

// A first visit and a link to a task ------------------------------------------

check("a first visit shows a one-line hint until the first command, and not again", async ({ browser }) => {
  const context = await browser.createBrowserContext();
  try {
    const hint = (page) => page.$eval("#first-hint", (e) => (e.hidden ? null : e.textContent));
    const first = (await openPage(context, server.url)).page;
    assert.equal(await hint(first), "Выберите число аргументов и нажмите sin, cos, tg или ctg");
    await first.click("#sin");
    assert.equal(await hint(first), null);
    const again = (await openPage(context, server.url)).page;
    assert.equal(await hint(again), null, "the next visit has no hint");
  } finally {
    await context.close();
  }
});

check("a link to a task opens it; each command writes its own", async ({ fresh }) => {
  const { page } = await fresh("?f=tg&n=3&r=X1%2BX2-X3&route=tangent");
  assert.equal(await fieldValue(page, "count"), "3");
  assert.equal(await fieldValue(page, "relation"), "X1+X2-X3");
  const [numerator, denominator] = expand("unicode", "3", "tg", "X1+X2-X3");
  assert.equal(await formulaLabel(page), `дробь: числитель ${numerator}; знаменатель ${denominator}`);
  await page.click("#show-derivation");
  assert.equal(await page.$eval('#derivation input[name="route"][value="1"]', (i) => i.checked), true);
  await page.click("#cos");
  assert.equal(await page.evaluate(() => location.search), "?f=cos&n=3&r=X1%2BX2-X3");
  await page.click("#ctg");
  assert.equal(await page.evaluate(() => location.search), "?f=ctg&n=3&r=X1%2BX2-X3&route=tangent");
  // The date the panel reads stays in the address beside the task.
  const dated = (await fresh("?date=01.01.2010")).page;
  await dated.click("#sin");
  assert.equal(await dated.evaluate(() => location.search), "?date=01.01.2010&f=sin&n=1&r=X1");
});

check("a bad or hostile link gives the start-up state and a message, never markup", async ({ fresh }) => {
  const addresses = [
    "?f=alert(1)&n=2&r=X1%2BX2",
    "?f=tg&n=2&r=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E",
    "?f=sin&n=12&r=X1",
    "?f=sin&n=2&r=X2%2BX1",
    "?f=sin&n=2&r=X1%2BX2&route=%22%3E%3Cscript%3E",
    "?f=tg&r=X1",
    "?f=cos&n=9&r=" + "X1%2B".repeat(5000),
  ];
  for (const address of addresses) {
    const { page } = await fresh(address);
    const state = {
      address,
      count: await fieldValue(page, "count"),
      relation: await fieldValue(page, "relation"),
      ink: (await ink(page, [WHOLE]))[0],
      status: await page.$eval("#status", (e) => e.textContent),
      markup: await page.evaluate(() => document.querySelectorAll("img, script:not([src])").length),
    };
    assert.deepEqual(state, { address, count: "1", relation: "X1", ink: 0, markup: 0,
                              status: "Ссылка на задание не прочитана; открыта начальная страница." });
    await page.close();
  }
});

// Bad input --------------------------------------------------------------------

check("a 100,000-character paste into either field leaves the page working", async ({ page }) => {
  const long = "X1+".repeat(33334).slice(0, 100000);
  await setField(page, "count", "9".repeat(100000));
  assert.equal(await fieldValue(page, "count"), "9");
  await setField(page, "relation", long);
  // Like the window's fields, each holds at most 32,767 characters.
  assert.equal((await fieldValue(page, "relation")).length, 32767);
  await page.click("#sin");
  assert.equal(await isHidden(page, "error"), false);
  await setField(page, "count", "ж".repeat(100000));
  assert.equal(await fieldValue(page, "count"), "1");
  await setField(page, "relation", "\u0000\uffff😀".repeat(30000));
  await page.click("#ctg");
  assert.equal(await isHidden(page, "error"), false);
  await command(page, "2", "X1-X2", "cos");
  assert.equal(await formulaLabel(page), expand("unicode", "2", "cos", "X1-X2")[0]);
});

// Panel ------------------------------------------------------------------------

check("the panel swaps on a background move once the date test holds", async ({ fresh }) => {
  const { page } = await fresh("?date=01.01.2010");
  const visible = () => page.evaluate(() =>
    ["banner", "portrait", "admin", "name", "patronymic", "surname"].map((id) => !document.getElementById(id).hidden));
  // Within the first second nothing is armed.
  await page.mouse.move(400, 420);
  await page.mouse.move(410, 425);
  assert.deepEqual(await visible(), [true, true, false, false, false, false]);
  await page.waitForFunction(() => window.telm.page.promoState() === 8, { timeout: 3000 });
  // Moves over controls and pictures do not swap.
  for (const id of ["sin", "banner", "formula", "title"]) {
    const box = await (await page.$(`#${id}`)).boundingBox();
    await page.mouse.move(box.x + 5, box.y + 5);
  }
  assert.deepEqual(await visible(), [true, true, false, false, false, false]);
  await page.mouse.move(400, 420);
  assert.deepEqual(await visible(), [false, true, true, true, true, true]);
  // The portrait: red 0 everywhere, not white.
  const reds = await page.evaluate(() => {
    const data = document.getElementById("portrait").getContext("2d").getImageData(0, 0, 51, 75).data;
    let red = 0, white = 0;
    for (let i = 0; i < data.length; i += 4) {
      red += data[i];
      white += data[i] === 255 && data[i + 1] === 255 && data[i + 2] === 255 ? 1 : 0;
    }
    return { red, white };
  });
  assert.deepEqual(reds, { red: 0, white: 0 });
  assert.equal(await page.evaluate(() => window.telm.page.promoState()), 9);
  await page.close();
});

check("the panel stays with a date of 2009", async ({ fresh }) => {
  const { page } = await fresh("?date=31.12.2009");
  await new Promise((resolve) => setTimeout(resolve, 1300));
  await page.mouse.move(400, 420);
  await page.mouse.move(420, 430);
  assert.equal(await page.evaluate(() => window.telm.page.promoState()), 0);
  assert.equal(await isHidden(page, "banner"), false);
  await page.close();
});

check("the banner is painted at start-up", async ({ page }) => {
  const painted = await page.evaluate(() => {
    const data = document.getElementById("banner").getContext("2d").getImageData(0, 0, 105, 97).data;
    let coloured = 0, whiteBelow = 0;
    for (let y = 0; y < 97; ++y) {
      for (let x = 0; x < 105; ++x) {
        const i = (y * 105 + x) * 4;
        const white = data[i] === 255 && data[i + 1] === 255 && data[i + 2] === 255;
        if (y < 89 && !white) ++coloured;
        if (y >= 89 && white) ++whiteBelow;
      }
    }
    return { coloured, whiteBelow };
  });
  assert.ok(painted.coloured > 1000, `${painted.coloured}`);
  assert.equal(painted.whiteBelow, 105 * 8);
});

// Publishing -------------------------------------------------------------------

check("served with the strict security policy, which refuses code not from the page's files", async ({ fresh }) => {
  const { page, response, errors } = await fresh();
  assert.equal(response.headers()["content-security-policy"], POLICY);
  // The policy in force, and its violations reported: an inline script is
  // refused, and the report is taken back out of the page's errors.
  const ran = await page.evaluate(async () => {
    const reported = new Promise((resolve) =>
      document.addEventListener("securitypolicyviolation", (e) => resolve(e.violatedDirective), { once: true }));
    const script = document.createElement("script");
    script.textContent = "window.inlineRan = true;";
    document.body.append(script);
    return [await reported, window.inlineRan ?? false];
  });
  assert.deepEqual(ran, ["script-src-elem", false]);
  await page.waitForFunction(() => true);
  const reports = errors.splice(0);
  assert.ok(reports.length >= 1 && reports.every((e) => e.includes("script-src")), `${reports}`);
  // Nothing the page runs makes code from a string.
  for (const file of ["telm.js", "app.js", "canvas_bridge.js", "sw.js"]) {
    const text = readFileSync(join(site, file), "utf8");
    assert.doesNotMatch(text, /\bnew Function\b|\beval\(|setTimeout\(\s*["'`]/, file);
  }
  await page.close();
});

check("a rejected relation clears an earlier copy's status", async ({ page }) => {
  await command(page, "2", "X1+X2", "sin");
  await page.click("#copy-text");
  await page.waitForFunction(() => document.getElementById("status").textContent === "Скопировано");
  await setField(page, "relation", "X1*X2");
  await page.click("#sin");
  assert.equal(await isHidden(page, "error"), false);
  assert.equal(await page.$eval("#status", (s) => s.textContent), "");
});

check("a new pixel ratio (zoom, another screen) redraws the formula for it", async ({ fresh }) => {
  const { page } = await fresh();
  await command(page, "2", "X1+X2", "tg");
  await page.click("#show-derivation");
  const sizes = () => page.evaluate(() => {
    const formula = document.getElementById("formula");
    return { formula: [formula.width, formula.height] };
  });
  assert.deepEqual(await sizes(), { formula: [433, 209] });
  const before = await ink(page, [WHOLE]);
  // A zoom changes the ratio and the viewport's size in CSS pixels together.
  await page.setViewport({ width: 690, height: 510, deviceScaleFactor: 2 });
  await page.waitForFunction(() => document.getElementById("formula").width === 866, { timeout: 5000 });
  assert.deepEqual(await sizes(), { formula: [866, 418] });
  // The same formula at twice the density: about four times the dark pixels.
  const [after] = await page.evaluate(() => {
    const canvas = document.getElementById("formula");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let n = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] < 200 || data[i + 1] < 200 || data[i + 2] < 200) ++n;
    return [n];
  });
  assert.ok(after > before[0] * 3 && after < before[0] * 5, `${before[0]} at 1, ${after} at 2`);
  await page.setViewport({ width: 700, height: 520, deviceScaleFactor: 1 });
  await page.waitForFunction(() => document.getElementById("formula").width === 433, { timeout: 5000 });
  assert.deepEqual(await ink(page, [WHOLE]), before);
  await page.close();
});

check("on a phone: every control of every section at least 44 × 44, nothing off the screen", async ({ fresh }) => {
  for (const width of [320, 390]) {
    const { page } = await fresh("", { width, height: 800 });
    await command(page, "3", "X1+X2+X3", "tg");
    for (const id of ["show-check", "show-derivation", "show-values"]) await page.click(`#${id}`);
    // Opened, the derivation is scrolled into view.
    assert.equal(await page.$eval("#derivation", (d) => d.hidden), false);
    const boxes = await page.$$eval("input, button, canvas, textarea", (controls) => controls
      .filter((c) => !c.closest("[hidden]"))
      .map((c) => {
        // A radio's target is its caption's label.
        const b = (c.type === "radio" ? c.closest("label") : c).getBoundingClientRect();
        return { id: c.id || c.type || c.textContent, width: b.width, height: b.height };
      }));
    assert.ok(boxes.filter((b) => b.id === "radio").length === 2, "the route radios are counted");
    for (const b of boxes) assert.ok(b.width >= 44 && b.height >= 44, `${width} px: ${b.id} ${b.width} × ${b.height}`);
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    assert.ok(overflow <= 0, `${width} px: ${overflow} px wider than the screen`);
    await page.close();
  }
});

check("opened, the derivation is scrolled into view on a phone", async ({ fresh }) => {
  const { page } = await fresh("", { width: 390, height: 700 });
  await command(page, "3", "X1+X2+X3", "tg");
  const before = await page.$eval("#derivation", (d) => (d.hidden = false, d.getBoundingClientRect().top));
  await page.$eval("#derivation", (d) => { d.hidden = true; });
  assert.ok(before > 700, `below the screen before it opens: ${before}`);
  await page.click("#show-derivation");
  const top = await page.$eval("#derivation", (d) => d.getBoundingClientRect().top);
  assert.ok(top >= -1 && top < 100, `the derivation's top at ${top}`);
  await page.close();
});

check("axe-core finds no violation: at start-up, after a command, with the derivation, with the error", async ({ fresh }) => {
  const { page } = await fresh();
  const found = {};
  found.startUp = await audit(page);
  await command(page, "3", "X1+X2-X3", "tg");
  found.command = await audit(page);
  await page.click("#show-derivation");
  found.derivation = await audit(page);
  await setField(page, "relation", "X1+X4");
  await page.click("#sin");
  assert.equal(await isHidden(page, "error"), false);
  found.error = await audit(page);
  assert.deepEqual(found, { startUp: [], command: [], derivation: [], error: [] });
  await page.close();
});

// The check of one's own working ---------------------------------------------

const verdictTexts = (page) => page.$$eval("#verdicts li", (items) => items.map((item) => ({
  heading: item.firstElementChild.textContent,
  first: item.querySelector("strong") !== null,
  details: [...item.querySelectorAll(".detail")].map((d) => d.textContent),
  subscripts: item.querySelectorAll(".detail sub").length,
})));

check("the check of one's own working: the fields' task, a verdict a line, the hint, a new task", async ({ page }) => {
  await command(page, "3", "X1+X2-X3", "cos");
  assert.equal(await isHidden(page, "check"), true);
  await page.click("#show-check");
  assert.equal(await isHidden(page, "check"), false);
  assert.equal(await page.evaluate(() => document.activeElement.id), "working");
  assert.equal(await fieldValue(page, "check-count"), "3");
  assert.equal(await fieldValue(page, "check-relation"), "X1+X2-X3");
  const pressed = () => page.$$eval(".check-function", (b) => b.map((x) => x.getAttribute("aria-pressed")));
  assert.deepEqual(await pressed(), ["false", "true", "false", "false"]);
  assert.equal(await page.$eval("#check-task", (p) => p.textContent), "Разложите cos(x1 + x2 − x3)");
  assert.equal(await page.$$eval("#check-task sub", (s) => s.length), 3);

  // A working typed line by line, checked by Ctrl+Enter.
  await page.keyboard.type("cos(x1+x2)cos x3 + sin(x1+x2) sin x3\n");
  await page.keyboard.type("cos x1 cos x2 cos x3 + sin x1 sin x2 cos x3 + sin x1 cos x2 sin x3 + cos x1 sin x2 sin x3\n");
  await page.keyboard.type("cos x1 cos x2 cos x3 - (sin x1 sin x2 cos x3\n");
  await page.keyboard.type("cosx1cosx2cosx3 − sinx1sinx2cosx3 + sinx1cosx2sinx3 + cosx1sinx2sinx3");
  await page.keyboard.down("Control");
  await page.keyboard.press("Enter");
  await page.keyboard.up("Control");
  assert.equal((await fieldValue(page, "working")).split("\n").length, 4, "Ctrl+Enter adds no line");
  const lines = await verdictTexts(page);
  assert.deepEqual(lines.map((l) => l.heading), ["строка 1: верно, но не до конца раскрыто",
    "строка 2: неверно", "строка 3: не прочитана", "строка 4: верно"]);
  assert.deepEqual(lines.map((l) => l.first), [false, true, false, false]);
  assert.deepEqual(lines[1].details, ["неверный знак у слагаемого sin x1 sin x2 cos x3"]);
  assert.equal(lines[1].subscripts, 3);
  assert.deepEqual(lines[2].details, ["символ 45: ожидалась скобка"]);
  // The same words telm-expand writes for the same working.
  const cli = spawnSync(telmExpand, ["--answer-file", "-", "cos", "X1+X2-X3"],
    { encoding: "utf8", input: await fieldValue(page, "working") }).stdout.trimEnd().split("\n");
  assert.deepEqual(cli.filter((l) => l.startsWith("строка")), lines.map((l) => l.heading));

  // The hint names the theorem whose sign went wrong, in telm-expand's words.
  await page.click("#check-hint");
  assert.equal(await isHidden(page, "hint"), false);
  const hint = await page.$eval("#hint", (p) => p.textContent);
  assert.ok(hint.startsWith("подсказка к строке 2:"), hint);
  assert.ok(hint.includes("cos(A + B) = cos A cos B − sin A sin B"), hint);
  // Each further press shows one level more, as --hint=2 and --hint=3 give it.
  for (const level of [1, 2, 3]) {
    if (level > 1) await page.click("#check-hint");
    const shown = await page.$eval("#hint", (p) => p.textContent);
    const cliHint = spawnSync(telmExpand, [`--hint=${level}`, "--answer-file", "-", "cos", "X1+X2-X3"],
      { encoding: "utf8", input: await fieldValue(page, "working") }).stdout;
    assert.deepEqual(shown.split("\n"), cliHint.slice(cliHint.indexOf("подсказка")).trimEnd().split("\n").map((l) => l.trim()));
    assert.equal(shown.includes("следующий шаг: "), level >= 2, shown);
    assert.equal(shown.includes("вывод:"), level === 3, shown);
  }

  // The check's own fields: the count offers its relation; the main fields stay.
  await setField(page, "check-count", "2");
  assert.equal(await fieldValue(page, "check-relation"), "X1+X2");
  assert.equal(await page.$$eval("#verdicts li", (l) => l.length), 0);
  assert.equal(await fieldValue(page, "count"), "3");
  await page.click(".check-function:nth-child(3)");
  assert.deepEqual(await pressed(), ["false", "false", "true", "false"]);
  await page.focus("#working");
  await page.$eval("#working", (w) => { w.value = ""; });
  await page.keyboard.type("(-tg x1 - tg x2)/(tg x1 tg x2 - 1)");
  await page.click("#check-working");
  assert.deepEqual((await verdictTexts(page)).map((l) => l.heading), ["строка 1: верно"]);

  // A new task: 2 to 4 arguments, the working emptied, the verdicts gone.
  for (let i = 0; i < 5; ++i) {
    await page.click("#check-new");
    const count = Number(await fieldValue(page, "check-count"));
    assert.ok(count >= 2 && count <= 4, String(count));
    assert.equal((await fieldValue(page, "check-relation")).length, 3 * count - 1);
    assert.equal(await fieldValue(page, "working"), "");
    assert.equal(await page.$$eval("#verdicts li", (l) => l.length), 0);
    assert.equal((await pressed()).filter((p) => p === "true").length, 1);
  }
  await page.click("#check-working");
  assert.equal(await page.$eval("#check-message", (m) => m.textContent),
               "ответ пуст: напишите решение, по выражению в строке");
  await page.click("#show-check");
  assert.equal(await isHidden(page, "check"), true);
});

check("the check names the same wrong factor as telm-expand when two written terms could be it", async ({ page }) => {
  await page.click("#show-check");
  await setField(page, "check-count", "3");
  await setField(page, "check-relation", "X1+X2-X3");
  await page.click(".check-function:nth-child(1)");
  const working = [
    "cos x1 cos x2 cos x3 + sin x2 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 sin x3 + sin x1 sin x2 sin x3",
    "sin x2 cos x2 cos x3 + cos x1 cos x2 cos x3 + cos x1 sin x2 cos x3 - cos x1 cos x2 sin x3 + sin x1 sin x2 sin x3",
  ].join("\n");
  await page.$eval("#working", (w, text) => { w.value = text; }, working);
  await page.click("#check-working");
  const details = (await verdictTexts(page)).flatMap((l) => l.details);
  const cli = spawnSync(telmExpand, ["--answer-file", "-", "sin", "X1+X2-X3"],
    { encoding: "utf8", input: working }).stdout.trimEnd().split("\n");
  const plainDigits = (t) => t.replace(/[₀-₉]/g, (d) => String(d.charCodeAt(0) - 0x2080));
  assert.deepEqual(details, cli.filter((l) => l.startsWith("  ")).map((l) => plainDigits(l.trim())));
  assert.equal(details[0], "в слагаемом cos x1 cos x2 cos x3: cos x1 вместо sin x1");
  assert.equal(details[2], "в слагаемом sin x2 cos x2 cos x3: sin x2 вместо sin x1");
  await page.click("#show-check");
});

check("axe-core finds no violation in the check with its verdicts and hint", async ({ fresh }) => {
  const { page } = await fresh();
  await command(page, "2", "X1+X2", "sin");
  await page.click("#show-check");
  await page.keyboard.type("sin x1 cos x2 - cos x1 sin x2\nsin x1 cos x2 + cos x1 sin x2\n(sin x1");
  await page.click("#check-hint");
  assert.deepEqual(await audit(page), []);
  await page.close();
});

check("the formula at given angles: one field an argument, the value and the working as telm-expand gives them", async ({ fresh }) => {
  const { page } = await fresh();
  // Nothing on show, nothing to compute.
  assert.equal(await page.$eval("#show-values", (b) => b.disabled), true);
  await command(page, "2", "X1-X2", "tg");
  assert.equal(await page.$eval("#show-values", (b) => b.disabled), false);
  await page.click("#show-values");
  assert.equal(await isHidden(page, "values"), false);
  assert.equal(await page.$eval("#values-task", (e) => e.textContent), "tg(x1 − x2) при значениях");
  const cases = [
    { values: ["45", "30"], at: "X1=45,X2=30" },
    { values: ["pi/4", "π/6"], at: "X1=pi/4,X2=π/6" },
    { values: ["0.5", "0.2"], at: "X1=0.5,X2=0.2" },
  ];
  for (const c of cases) {
    const fields = await page.$$("#values-fields input");
    assert.equal(fields.length, 2);
    for (let i = 0; i < fields.length; ++i) {
      await fields[i].click({ clickCount: 3 });
      await page.$eval(`#values-fields .values-field:nth-child(${i + 1}) input`, (f, v) => {
        f.value = v;
      }, c.values[i]);
    }
    await page.click("#values-compute");
    const value = execFileSync(telmExpand, ["--format", "unicode", "--at", c.at, "tg", "X1-X2"],
                               { encoding: "utf8" }).trimEnd();
    const result = await page.$eval("#values-result", (e) => e.textContent);
    assert.ok(result.endsWith(`= ${value}`) || result.endsWith(` ${value}`), `${result} for ${value}`);
    // Each step of the working with its reason, as telm-expand --steps writes them.
    const working = execFileSync(telmExpand, ["--format", "unicode", "--steps", "--at", c.at, "tg", "X1-X2"],
                                 { encoding: "utf8" }).trimEnd().split("\n");
    const shown = await page.evaluate(() => {
      const lines = [];
      for (let i = 0; window.telm.page.valueStep(i); ++i) {
        const reason = window.telm.page.valueReason(i);
        lines.push(window.telm.page.valueStep(i) + (reason ? `  [${reason}]` : ""));
      }
      return lines;
    });
    assert.deepEqual(shown, working.slice(working.length - shown.length));
    assert.equal(await page.$$eval("#values-steps .step", (s) => s.length), shown.length);
  }
  // A value that cannot be read is named, with the focus in its field.
  await page.$eval("#values-fields .values-field:nth-child(2) input", (f) => { f.value = "4x5"; });
  await page.click("#values-compute");
  assert.equal(await isHidden(page, "values-error"), false);
  assert.match(await page.$eval("#values-error", (e) => e.textContent), /^x₂: не удаётся прочитать значение «4x5»/);
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), "x₂");
  assert.equal(await page.$eval("#values-steps", (e) => e.children.length), 0);
  // A value of 32,767 nines is quoted by its first 40 characters and "…",
  // and the message leaves the buttons where they were.
  const computeBefore = await page.$eval("#values-compute", (b) => b.getBoundingClientRect().toJSON());
  await page.$eval("#values-fields .values-field:nth-child(1) input", (f) => { f.value = "9".repeat(32767); });
  await page.$eval("#values-fields .values-field:nth-child(2) input", (f) => { f.value = "45"; });
  await page.click("#values-compute");
  const huge = await page.$eval("#values-error", (e) => e.textContent);
  assert.ok(huge.startsWith(`x₁: значение «${"9".repeat(40)}…»`), huge.slice(0, 120));
  assert.ok(huge.length < 120, `a message of ${huge.length} characters`);
  const computeAfter = await page.$eval("#values-compute", (b) => b.getBoundingClientRect().toJSON());
  assert.equal(computeAfter.left, computeBefore.left, "the button moved sideways");
  assert.ok(computeAfter.right <= page.viewport().width, "the button left the page");
  // An undefined tangent, with its reason.
  await page.$eval("#values-fields .values-field:nth-child(1) input", (f) => { f.value = "135"; });
  await page.$eval("#values-fields .values-field:nth-child(2) input", (f) => { f.value = "45"; });
  await page.click("#values-compute");
  assert.equal(await page.$eval("#values-result", (e) => e.textContent), "tg 90° не определён: cos 90° = 0");
  // Three arguments: three fields.
  await command(page, "3", "X1+X2-X3", "cos");
  assert.equal(await page.$$eval("#values-fields input", (f) => f.length), 3);
  await page.click("#show-values");
});

check("installable: the manifest with the window's colours and both icons", async ({ page, browserName }) => {
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const response = await fetch(link.href);
    const data = await response.json();
    const icons = [];
    for (const icon of data.icons) {
      const image = new Image();
      image.src = new URL(icon.src, link.href);
      await image.decode();
      icons.push([icon.sizes, icon.type, `${image.naturalWidth}x${image.naturalHeight}`]);
    }
    return { type: response.headers.get("content-type"), data, icons };
  });
  assert.equal(manifest.type, "application/manifest+json");
  const { name, short_name: shortName, display, theme_color: theme, background_color: background,
          start_url: start } = manifest.data;
  assert.deepEqual({ name, shortName, display, theme, background, start },
                   { name: "Telm 2009 (справочник по математике)", shortName: "Telm", display: "standalone",
                     theme: "#00ffff", background: "#f0f0f0", start: "./" });
  assert.deepEqual(manifest.icons, [["192x192", "image/png", "192x192"], ["512x512", "image/png", "512x512"]]);
  if (browserName === "chromium") {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    const client = await page.createCDPSession();
    const { installabilityErrors } = await client.send("Page.getInstallabilityErrors");
    await client.detach();
    assert.deepEqual(installabilityErrors, []);
  }
});

check("offline after one visit; a new build replaces the old cache", async ({ browser }) => {
  await offline(browser, site, {
    command: async (page) => {
      await command(page, "2", "X1-X2", "cos");
      return formulaLabel(page);
    },
    expected: expand("unicode", "2", "cos", "X1-X2")[0],
  });
});

// Running ----------------------------------------------------------------------

const launched = await launch(browserName);
if (!launched) process.exit(77);
const { browser, close } = launched;
const server = await serve(site);
let passed = 0;
let failed = 0;
try {
  if (browserName === "chromium") {
    await browser.defaultBrowserContext().overridePermissions(server.url, [
      "clipboard-read", "clipboard-write", "clipboard-sanitized-write",
    ]);
  }
  const opened = [];
  const fresh = async (query = "", size = {}) => {
    const result = await openPage(browser, server.url + query, size);
    opened.push(result);
    return result;
  };
  const main = await fresh();
  for (const { name, run } of checks) {
    try {
      await main.page.bringToFront();
      await run({ page: main.page, fresh, browser, browserName });
      console.log(`ok   ${name}`);
      ++passed;
    } catch (error) {
      console.log(`FAIL ${name}\n     ${String(error.stack ?? error).split("\n").slice(0, 12).join("\n     ")}`);
      ++failed;
    }
  }
  const foreign = opened.flatMap((o) => o.foreign);
  const errors = opened.flatMap((o) => o.errors);
  try {
    assert.deepEqual(foreign, [], "requests to other hosts");
    assert.deepEqual(errors, [], "errors and security policy violations on the page");
    console.log("ok   every request went to 127.0.0.1; no script error, console error or policy violation");
    ++passed;
  } catch (error) {
    console.log(`FAIL ${error.message}`);
    ++failed;
  }
} finally {
  await close();
  await server.stop();
}
console.log(`web page in ${browserName}: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
