// The page's wiring: the controls' events to the module's Page, and the
// Page's texts, visibility and scroll position back to the controls. All
// behaviour is the module's; this file only moves texts and numbers.
"use strict";

(async () => {
  const $ = (id) => document.getElementById(id);
  const count = $("count");
  const relation = $("relation");
  const formula = $("formula");
  const scroll = $("scroll");
  const error = $("error");
  const status = $("status");
  const derivation = $("derivation");
  const showDerivation = $("show-derivation");
  const copyText = $("copy-text");
  const copyLatex = $("copy-latex");
  const commands = ["sin", "cos", "tg", "ctg"].map($);
  let statusTimer = 0;
  function clearStatus() {
    clearTimeout(statusTimer);
    status.textContent = "";
  }

  const FORMULA = 0;
  const BANNER = 1;
  const PORTRAIT = 2;

  // The formula is drawn in the web font, so it is loaded before the first
  // drawing; the two sizes are the desktop's for cells of 20 and 8 pixels.
  await Promise.all(["18px", "7px"].map((size) => document.fonts.load(`${size} "Telm Formula Sans"`)))
    .catch(() => {});
  const module = await createTelm();
  // The pictures' sizes are the module's, the same as the desktop window's.
  const registerFormula = () =>
    TelmCanvases.register(FORMULA, formula, module.FORMULA_WIDTH, module.FORMULA_HEIGHT, true);
  registerFormula();
  TelmCanvases.register(BANNER, $("banner"), module.BANNER_WIDTH, module.BANNER_HEIGHT, false);
  TelmCanvases.register(PORTRAIT, $("portrait"), module.PORTRAIT_WIDTH, module.PORTRAIT_HEIGHT, false);
  const page = new module.Page();
  const { Function: Command, TextForm, Route, Verdict } = module;

  // The date in day.month.year form, as the panel's date test reads it; a
  // "date" parameter in the address puts another date text in its place.
  const dateOverride = new URLSearchParams(location.search).get("date");
  const dateText = () => {
    if (dateOverride !== null) return dateOverride;
    const now = new Date();
    const two = (n) => String(n).padStart(2, "0");
    return `${two(now.getDate())}.${two(now.getMonth() + 1)}.${now.getFullYear()}`;
  };

  function syncFields() {
    const countText = page.countText();
    const relationText = page.relationText();
    if (count.value !== countText) count.value = countText;
    if (relation.value !== relationText) relation.value = relationText;
    error.hidden = !page.errorShown();
    // A rejected relation leaves no word of an earlier copy beside it.
    if (!error.hidden) clearStatus();
  }

  function syncScroll() {
    scroll.max = String(page.scrollMax());
    scroll.value = String(page.scrollPosition());
  }

  // The formula's MathML twin, which a screen reader can walk term by term;
  // written when the browser is idle, since a long one holds thousands of
  // elements and the picture comes first.
  const formulaMath = $("formula-math");
  const whenIdle = window.requestIdleCallback ?? ((run) => setTimeout(run, 50));
  let twinPending = false;
  function syncFormulaTwin() {
    if (twinPending) return;
    twinPending = true;
    whenIdle(() => {
      twinPending = false;
      formulaMath.innerHTML = page.formulaMathml();
    });
  }
  function syncFormula() {
    const text = page.formulaText(TextForm.unicode);
    formula.setAttribute("aria-label", page.formulaSpoken() || "формула");
    syncFormulaTwin();
    copyText.disabled = copyLatex.disabled = !text;
    if (!derivation.hidden) renderDerivation();
    syncValues();
  }

  function scrollTo(position) {
    page.setScrollPosition(Math.round(position));
    syncScroll();
  }

  // Fields: every change goes to the page, which may rewrite both texts.
  count.addEventListener("input", () => {
    page.setCountText(count.value);
    syncFields();
  });
  relation.addEventListener("input", () => {
    page.setRelationText(relation.value);
    syncFields();
  });

  // The one-line hint of a first visit, until the first command.
  const firstHint = $("first-hint");
  const COMMANDED = "telm-commanded";
  const remembered = (key) => { try { return localStorage.getItem(key); } catch { return null; } };
  firstHint.hidden = remembered(COMMANDED) !== null;
  function commanded() {
    if (firstHint.hidden) return;
    firstHint.hidden = true;
    try { localStorage.setItem(COMMANDED, "1"); } catch { /* a private window keeps nothing */ }
  }

  // Each button runs the command of its name.
  let lastCommand = "";
  function runCommand(name) {
    page.command(Command[name]);
    if (page.formulaText(TextForm.plain)) {
      lastCommand = name;
      if (!page.errorShown()) writeTaskAddress(name);
    }
    commanded();
    syncFields();
    syncScroll();
    syncFormula();
  }
  commands.forEach((button) => button.addEventListener("click", () => runCommand(button.id)));

  // A task in the address, "?f=tg&n=3&r=X1%2BX2-X3&route=tangent": the page
  // opens with that command run, and each command writes its own there, so
  // that a teacher can send one. Only a task as the page writes it is read:
  // a function of the four, a count of 1 to 9 and the relation of that many
  // arguments in order, a route of the two. Anything else leaves the page as
  // it starts, with a message; no part of the address reaches the page's
  // text or its markup.
  const ROUTES = [["sincos", Route.sineCosine], ["tangent", Route.tangent]];
  const TASK_KEYS = ["f", "n", "r", "route"];
  function taskOf(query) {
    const f = query.get("f");
    const n = query.get("n");
    const r = query.get("r");
    const route = ROUTES.find(([name]) => name === (query.get("route") ?? "sincos"));
    if (!commands.some((button) => button.id === f) || !/^[1-9]$/.test(n ?? "") || !route) return null;
    const names = Array.from({ length: Number(n) }, (_, i) => `X${i + 1}`);
    if (typeof r !== "string" || r.length !== 3 * names.length - 1 ||
        !r.split(/[+-]/).every((name, i) => name === names[i])) return null;
    return { f, n, r, route: route[1] };
  }
  function writeTaskAddress(name) {
    const query = new URLSearchParams(location.search);
    for (const key of TASK_KEYS) query.delete(key);
    query.set("f", name);
    query.set("n", page.countText());
    query.set("r", page.relationText());
    if (page.routesOffered()) {
      query.set("route", ROUTES.find(([, route]) => route === page.route())[0]);
    }
    history.replaceState(null, "", `${location.pathname}?${query}`);
  }
  function openTask() {
    const query = new URLSearchParams(location.search);
    if (!TASK_KEYS.some((key) => query.has(key))) return;
    const task = taskOf(query);
    if (!task) {
      status.textContent = "Ссылка на задание не прочитана; открыта начальная страница.";
      return;
    }
    page.setRoute(task.route);
    page.setCountText(task.n);
    page.setRelationText(task.r);
    runCommand(task.f);
  }

  // Scrolling: the bar, the keys on the bar and on the formula, dragging and
  // the wheel over the formula. Steps are of one character, as in the window.
  scroll.addEventListener("input", () => scrollTo(Number(scroll.value)));
  function scrollKey(event) {
    const position = page.scrollPosition();
    const moves = {
      ArrowRight: position + 1, ArrowDown: position + 1, PageDown: position + 1,
      ArrowLeft: position - 1, ArrowUp: position - 1, PageUp: position - 1,
      Home: 0, End: page.scrollMax(),
    };
    if (!(event.key in moves)) return;
    event.preventDefault();
    scrollTo(moves[event.key]);
  }
  scroll.addEventListener("keydown", scrollKey);
  formula.addEventListener("keydown", scrollKey);

  const CHARACTER_WIDTH = 10;
  let drag = null;
  formula.addEventListener("pointerdown", (event) => {
    drag = { x: event.clientX, position: page.scrollPosition() };
    formula.setPointerCapture(event.pointerId);
  });
  formula.addEventListener("pointermove", (event) => {
    if (!drag) return;
    scrollTo(drag.position + (drag.x - event.clientX) / CHARACTER_WIDTH);
  });
  const endDrag = () => { drag = null; };
  formula.addEventListener("pointerup", endDrag);
  formula.addEventListener("pointercancel", endDrag);
  formula.addEventListener("wheel", (event) => {
    const delta = Math.abs(event.deltaX) > Math.abs(event.deltaY) ? event.deltaX : event.deltaY;
    if (delta === 0) return;
    event.preventDefault();
    const steps = event.deltaMode === 0 ? Math.max(1, Math.round(Math.abs(delta) / 40)) : 1;
    scrollTo(page.scrollPosition() + Math.sign(delta) * steps);
  }, { passive: false });

  // The derivation in MathML, which the browser sets itself: one block a
  // step, its rows broken to the section's width, each reason under its
  // step. A step is written when it comes near the screen, since the long
  // ones hold thousands of factors; until then it holds its place by its
  // rows. Printing writes every step first.
  const ROW_HEIGHT = 28;
  function writeStep(box) {
    if (box.dataset.written) return;
    box.dataset.written = "1";
    box.style.minHeight = "";
    box.innerHTML = page.stepMathml(Number(box.dataset.step));
    stepsInView.unobserve(box);
  }
  const stepsInView = new IntersectionObserver((entries) => {
    for (const entry of entries) if (entry.isIntersecting) writeStep(entry.target);
  }, { rootMargin: "400px" });
  const writeEveryStep = () => derivation.querySelectorAll(".step").forEach(writeStep);
  window.addEventListener("beforeprint", writeEveryStep);
  // For tg and ctg the two routes of the derivation, the page's choice kept
  // for the next command; nothing for sin and cos or an empty derivation.
  function routeSwitch(steps) {
    if (!page.routesOffered() || steps === 0) return null;
    const routes = document.createElement("div");
    routes.className = "routes";
    routes.setAttribute("role", "radiogroup");
    routes.setAttribute("aria-label", "путь вывода");
    const tangent = page.shownFunction() === Command.tg;
    const choices = [
      [Route.sineCosine, "через синус и косинус"],
      [Route.tangent, tangent ? "через формулу тангенса" : "через формулу котангенса"],
    ];
    choices.forEach(([route, caption], value) => {
      const label = document.createElement("label");
      const input = document.createElement("input");
      input.type = "radio";
      input.name = "route";
      input.value = String(value);
      input.checked = page.route() === route;
      input.addEventListener("change", () => {
        page.setRoute(route);
        if (lastCommand && !page.errorShown()) writeTaskAddress(lastCommand);
        renderDerivation();
        derivation.querySelector(`input[name="route"][value="${value}"]`)?.focus();
      });
      label.append(input, " " + caption);
      routes.append(label);
    });
    return routes;
  }
  // What the derivation on show was written for: the formula, the route and
  // the width; the same again leaves it as it stands.
  let derivationWritten = "";
  function renderDerivation() {
    const style = getComputedStyle(derivation);
    const width = Math.max(120, Math.floor(
      derivation.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)));
    const key = `${page.formulaText(TextForm.plain)}\n${page.route().value}\n${width}`;
    if (key === derivationWritten) return;
    derivationWritten = key;
    stepsInView.disconnect();
    const steps = page.layOutDerivation(width);
    const parts = [];
    const routes = routeSwitch(steps);
    if (routes) parts.push(routes);
    for (let i = 0; i < steps; ++i) {
      const box = document.createElement("div");
      box.className = "step";
      box.dataset.step = String(i);
      box.style.minHeight = `${page.stepRows(i) * ROW_HEIGHT}px`;
      stepsInView.observe(box);
      const reason = document.createElement("p");
      reason.className = "reason";
      reason.innerHTML = page.stepReasonMathml(i);
      // Each reason under its step, as in the desktop window.
      parts.push(box, reason);
    }
    if (steps === 0) {
      const none = document.createElement("p");
      none.className = "reason";
      none.textContent = "Нажмите sin, cos, tg или ctg.";
      parts.push(none);
    }
    derivation.replaceChildren(...parts);
    // The first steps at once, so that the derivation is never blank.
    derivation.querySelectorAll(".step").forEach((box, i) => { if (i < 3) writeStep(box); });
  }
  showDerivation.addEventListener("click", () => {
    derivation.hidden = !derivation.hidden;
    showDerivation.setAttribute("aria-expanded", String(!derivation.hidden));
    if (derivation.hidden) return;
    renderDerivation();
    // The derivation opens below the panel, out of sight on a phone.
    derivation.scrollIntoView({ block: "start" });
  });
  let resizing = 0;
  window.addEventListener("resize", () => {
    if (derivation.hidden) return;
    cancelAnimationFrame(resizing);
    resizing = requestAnimationFrame(renderDerivation);
  });

  // A new pixel density (browser zoom, another screen): the formula drawn
  // again for it, so that it stays sharp (the derivation is text). The media query
  // on the resolution tells of the change; a zoom also resizes the page's
  // viewport, which tells of it where the query is not followed.
  let density = window.devicePixelRatio || 1;
  function redrawForDensity() {
    const now = window.devicePixelRatio || 1;
    if (now === density) return;
    density = now;
    registerFormula();
    page.redraw();
    watchDensity();
  }
  let densityQuery = null;
  function watchDensity() {
    densityQuery?.removeEventListener("change", redrawForDensity);
    densityQuery = matchMedia(`(resolution: ${density}dppx)`);
    densityQuery.addEventListener("change", redrawForDensity);
  }
  watchDensity();
  window.addEventListener("resize", redrawForDensity);

  // Copying: the browser's clipboard, or a selected text area where the
  // clipboard is not offered (a page not served over https or localhost).
  async function copy(text) {
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      const area = document.createElement("textarea");
      area.value = text;
      area.setAttribute("readonly", "");
      area.style.position = "fixed";
      area.style.opacity = "0";
      document.body.append(area);
      area.select();
      document.execCommand("copy");
      area.remove();
    }
    clearStatus();
    status.textContent = "Скопировано";
    statusTimer = setTimeout(clearStatus, 1500);
  }
  copyText.addEventListener("click", () => copy(page.formulaText(TextForm.plain)));
  copyLatex.addEventListener("click", () => copy(page.formulaText(TextForm.latex)));

  // The check of a learner's working: its own task (filled from the fields
  // when first opened), the working line by line, a verdict for each line
  // with its differences, the hint and a new random task.
  const checker = new module.Check();
  const checkSection = $("check");
  const showCheck = $("show-check");
  // Each function button of the check names its function by its caption.
  const checkFunctions = [...document.querySelectorAll(".check-function")];
  const functionOf = (button) => Command[button.textContent.trim()];
  const checkCount = $("check-count");
  const checkRelation = $("check-relation");
  const checkTask = $("check-task");
  const working = $("working");
  const checkMessage = $("check-message");
  const verdicts = $("verdicts");
  const hint = $("hint");
  const VERDICT_CLASS = new Map([
    [Verdict.right, "right"], [Verdict.rightUnfinished, "unfinished"], [Verdict.wrong, "wrong"],
    [Verdict.unreadable, "wrong"], [Verdict.unjudged, "wrong"],
  ]);
  // A text with its subscript digits (x₁) set as subscripts, as the window
  // sets the argument numbers; built as elements, never as markup.
  function setWithSubscripts(element, text) {
    const parts = [];
    for (const piece of text.split(/([₀-₉])/u)) {
      if (/^[₀-₉]$/u.test(piece)) {
        const sub = document.createElement("sub");
        sub.textContent = String(piece.codePointAt(0) - 0x2080);
        parts.push(sub);
      } else if (piece) {
        parts.push(document.createTextNode(piece));
      }
    }
    element.replaceChildren(...parts);
  }
  function clearVerdicts() {
    verdicts.replaceChildren();
    checkMessage.hidden = true;
    hint.hidden = true;
  }
  function syncCheckTask() {
    checkFunctions.forEach((button) =>
      button.setAttribute("aria-pressed", String(functionOf(button) === checker.function())));
    if (checkCount.value !== checker.countText()) checkCount.value = checker.countText();
    if (checkRelation.value !== checker.relationText()) checkRelation.value = checker.relationText();
    const task = checker.taskText();
    setWithSubscripts(checkTask, task || error.textContent.trim());
    checkTask.classList.toggle("rejected", !task);
    clearVerdicts();
  }
  function runCheck() {
    clearVerdicts();
    const lines = checker.check(working.value);
    if (checker.message()) {
      checkMessage.textContent = checker.message();
      checkMessage.hidden = false;
      return;
    }
    const items = [];
    for (let i = 0; i < lines; ++i) {
      const item = document.createElement("li");
      const heading = document.createElement("span");
      heading.className = VERDICT_CLASS.get(checker.lineVerdict(i));
      heading.textContent = checker.lineHeading(i);
      item.append(heading);
      if (checker.lineFirstWrong(i)) {
        const mark = document.createElement("strong");
        mark.textContent = " — первая ошибка";
        item.append(mark);
      }
      for (const detail of checker.lineDetails(i).split("\n").filter(Boolean)) {
        const line = document.createElement("span");
        line.className = "detail";
        setWithSubscripts(line, detail);
        item.append(line);
      }
      item.setAttribute("aria-description", checker.lineDescription(i));
      items.push(item);
    }
    verdicts.replaceChildren(...items);
  }
  let checkFilled = false;
  showCheck.addEventListener("click", () => {
    checkSection.hidden = !checkSection.hidden;
    showCheck.setAttribute("aria-expanded", String(!checkSection.hidden));
    if (checkSection.hidden) return;
    if (!checkFilled) {
      // The task the fields hold, with the function on show.
      checker.setTask(Command[lastCommand] ?? Command.sin, page.countText(), page.relationText());
      checkFilled = true;
      syncCheckTask();
    }
    working.focus();
  });
  checkFunctions.forEach((button) => button.addEventListener("click", () => {
    checker.setTask(functionOf(button), checker.countText(), checker.relationText());
    syncCheckTask();
  }));
  checkCount.addEventListener("input", () => {
    checker.setCountText(checkCount.value);
    syncCheckTask();
  });
  checkRelation.addEventListener("input", () => {
    checker.setRelationText(checkRelation.value);
    syncCheckTask();
  });
  $("check-working").addEventListener("click", runCheck);
  working.addEventListener("keydown", (event) => {
    if (event.key !== "Enter" || !(event.ctrlKey || event.metaKey)) return;
    event.preventDefault();
    runCheck();
  });
  // Each press for the same task and working shows the hint's next level.
  let hintLevel = 0;
  let hintedFor = "";
  $("check-hint").addEventListener("click", () => {
    runCheck();
    if (checker.message()) return;
    const key = checker.taskText() + "\n" + working.value;
    hintLevel = key === hintedFor ? Math.min(hintLevel + 1, 3) : 1;
    hintedFor = key;
    hint.textContent = checker.hintAt(hintLevel) || "все строки верны: подсказка не нужна";
    hint.hidden = false;
  });
  $("check-new").addEventListener("click", () => {
    // 53 random bits, the most a number carries whole into the module.
    const [high, low] = crypto.getRandomValues(new Uint32Array(2));
    checker.newTask((high >>> 11) * 4294967296 + low);
    working.value = "";
    syncCheckTask();
    working.focus();
  });

  // The formula at given angles, under the derivation: one field for each
  // argument of the command on show, the value and its working step by
  // step with the reasons, as in the desktop's values window. The fields
  // are made anew for another number of arguments and keep what was typed
  // otherwise.
  const valuesSection = $("values");
  const showValues = $("show-values");
  const valuesTask = $("values-task");
  const valuesFields = $("values-fields");
  const valuesError = $("values-error");
  const valuesResult = $("values-result");
  const valuesSteps = $("values-steps");
  const valuesCopyText = $("values-copy-text");
  const valuesCopyLatex = $("values-copy-latex");
  function clearWorking() {
    valuesError.hidden = true;
    valuesResult.textContent = "";
    valuesSteps.replaceChildren();
    valuesCopyText.disabled = valuesCopyLatex.disabled = true;
  }
  function syncValues() {
    const fields = page.valueFieldCount();
    showValues.disabled = fields === 0;
    if (fields === 0) {
      valuesSection.hidden = true;
      showValues.setAttribute("aria-expanded", "false");
    }
    setWithSubscripts(valuesTask, page.valueTask() ? `${page.valueTask()} при значениях` : "");
    if (valuesFields.children.length !== fields) {
      const labels = [];
      for (let i = 0; i < fields; ++i) {
        const label = document.createElement("span");
        label.className = "values-field";
        const name = `x${String.fromCodePoint(0x2081 + i)}`;
        const caption = document.createElement("span");
        caption.setAttribute("aria-hidden", "true");
        setWithSubscripts(caption, `${name} =`);
        label.append(caption);
        const input = document.createElement("input");
        input.type = "text";
        input.autocomplete = "off";
        input.spellcheck = false;
        input.setAttribute("aria-label", name);
        input.addEventListener("keydown", (event) => {
          if (event.key !== "Enter") return;
          event.preventDefault();
          computeValues();
        });
        label.append(input);
        labels.push(label);
      }
      valuesFields.replaceChildren(...labels);
    }
    clearWorking();
  }
  function computeValues() {
    clearWorking();
    const inputs = [...valuesFields.querySelectorAll("input")];
    const steps = page.computeValues(inputs.map((input) => input.value.replace(/\n/g, " ")).join("\n"));
    if (page.valueError()) {
      valuesError.textContent = page.valueError();
      valuesError.hidden = false;
      // The field the message names gets the focus, for correcting it.
      const named = /^x([₁-₉]):/u.exec(page.valueError());
      if (named) inputs[named[1].codePointAt(0) - 0x2081]?.focus();
      return;
    }
    setWithSubscripts(valuesResult, page.valueLine());
    const parts = [];
    for (let i = 0; i < steps; ++i) {
      const step = document.createElement("p");
      step.className = "step";
      setWithSubscripts(step, page.valueStep(i));
      const reason = document.createElement("p");
      reason.className = "reason";
      setWithSubscripts(reason, page.valueReason(i));
      parts.push(step, reason);
    }
    valuesSteps.replaceChildren(...parts);
    valuesCopyText.disabled = valuesCopyLatex.disabled = false;
  }
  showValues.addEventListener("click", () => {
    valuesSection.hidden = !valuesSection.hidden;
    showValues.setAttribute("aria-expanded", String(!valuesSection.hidden));
    if (!valuesSection.hidden) valuesFields.querySelector("input")?.focus();
  });
  $("values-compute").addEventListener("click", computeValues);
  valuesCopyText.addEventListener("click", () => copy(page.valuesAsText()));
  valuesCopyLatex.addEventListener("click", () => copy(page.valuesAsLatex()));

  // The panel: the date test every second, the swap on a mouse move over
  // the bare background.
  setInterval(() => page.timerTick(dateText()), 1000);
  document.addEventListener("mousemove", (event) => {
    if (!(event.target instanceof Element) || !event.target.hasAttribute("data-background")) return;
    if (!page.backgroundMouseMove()) return;
    for (const id of ["admin", "name", "patronymic", "surname"]) $(id).hidden = false;
    $("banner").hidden = true;
  });

  // The worker of a new version takes this page over once it has cached
  // the new files (sw.js); the page itself is still the old one, so a notice
  // offers the one reload that shows the new. The first visit's worker
  // taking over is no new version.
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    const update = $("update");
    const hadWorker = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (hadWorker) update.hidden = false;
    });
    update.addEventListener("click", () => {
      update.disabled = true;
      location.reload();
    });
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }

  openTask();

  // For the page's tests: the Page itself and the moment it became usable.
  window.telm = { page, checker, readyAt: performance.now() };
  document.body.dataset.ready = "true";
  count.focus();
})();
