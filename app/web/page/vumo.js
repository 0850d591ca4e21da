// Vumo in the browser: the page's shell over the program's module (web_program.cpp).
// The title screen (Form1) and the main screen (Form2) are laid out from the program's
// own control tables, which the module hands over; the captions come from the desktop's
// translation file, which the build turns into VUMO_TRANSLATIONS.
"use strict";

(function () {
  const params = new URLSearchParams(window.location.search);
  const fixedTime = params.get("time") || "";
  let language = params.get("lang") === "en" ? "en" : "ja";

  // Exit during a run gives up the module, stack and all, as the desktop ends its process:
  // each visit to the main screen has a module of its own.
  // The layout module: the control tables and the rules the controls are placed by, for the
  // page's whole life. It never holds a program, so it keeps the memory it starts with.
  let layoutModule = null;
  let layout = null;          // the control tables, from the layout module
  let nextModule = null;      // a promise of a module ready for the next visit
  let session = null;         // the visit to the main screen now going on

  const stage = document.getElementById("stage");
  // The screens are the page's main content; the panels are dialogs over it.
  stage.setAttribute("role", "main");

  // A polite live region: the end of a run with its counts, read once the reader is idle.
  const announcer = document.createElement("div");
  announcer.id = "announcer";
  announcer.setAttribute("role", "status");
  announcer.setAttribute("aria-live", "polite");

  // ----- texts -----

  function translate(japanese, into = language) {
    if (into !== "en") return japanese;
    const english = window.VUMO_TRANSLATIONS[japanese];
    return english === undefined || english === "" ? japanese : english;
  }

  // ----- fonts and layout -----

  const kFaces = {
    Meiryo: 'Meiryo, "Hiragino Sans", "Hiragino Kaku Gothic ProN", "Noto Sans CJK JP", ' +
            '"Noto Sans JP", "Yu Gothic", YuGothic, sans-serif',
    Times: '"Times New Roman", "Liberation Serif", Times, serif',
  };

  // Pixels at 96 to the inch, rounded as the desktop rounds them.
  function fontPixels(font) { return Math.round(font.points * 96 / 72); }
  function cssFont(font, pixels) {
    return (font.italic ? "italic " : "") + pixels + "px " + kFaces[font.face];
  }
  function pixels(twips) { return Math.floor(twips / layout.twipsPerPixel); }

  const measurer = document.createElement("canvas").getContext("2d");
  function textWidth(text, font) {
    measurer.font = font;
    return measurer.measureText(text).width;
  }
  function lineHeight(font) {
    measurer.font = font;
    const m = measurer.measureText("Hg");
    return Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
  }

  function rgb(colour) { return colour === null ? "transparent" : colour; }

  function makeElement(row) {
    let element;
    switch (row.kind) {
      case "Button":
        element = document.createElement("button");
        element.type = "button";
        element.textContent = translate(row.text);
        break;
      case "TextBox":
        element = document.createElement("input");
        element.type = "text";
        element.inputMode = "decimal";
        element.autocomplete = "off";
        element.spellcheck = false;
        element.value = row.text;
        break;
      case "CheckBox": {
        element = document.createElement("label");
        const box = document.createElement("input");
        box.type = "checkbox";
        box.checked = row.ticked;  // the program's default tick
        element.append(box, document.createTextNode(translate(row.text)));
        break;
      }
      case "View":
      case "Graph": {
        element = document.createElement("div");
        element.append(document.createElement("canvas"));
        break;
      }
      case "Picture": {
        element = document.createElement("img");
        element.src = window.VUMO_PICTURE;
        element.alt = "";
        break;
      }
      default:
        element = document.createElement("div");
        element.textContent = translate(row.text);
    }
    element.dataset.control = row.name;
    element.className = "control " + row.kind + (row.bordered ? " bordered" : "");
    if (row.toolTip) element.title = translate(row.toolTip);
    const font = cssFont(row.font, fontPixels(row.font));
    element.style.font = font;
    if (row.kind !== "Button" && row.kind !== "View" && row.kind !== "Graph") {
      element.style.color = rgb(row.foreground);
      if (row.background !== null) element.style.backgroundColor = rgb(row.background);
    } else if (row.kind !== "Button") {
      element.style.backgroundColor = rgb(row.background);
    }
    return element;
  }

  // The rules of the layout are the program's (caption_placement.h), asked of the layout
  // module; the page lays the screens out at the desktop's default size.
  function unknownRow(form, row) { return new Error(`the program knows no control ${row.name} in ${form.id}`); }

  // A caption sized to its text inside a frame, measured in the caption's own face.
  function shrinkToRoom(form, element, row) {
    if (row.room <= 0) return;
    layoutModule.page = { textWidth: size => textWidth(element.textContent, cssFont(row.font, size)) };
    const size = layoutModule.ccall("vumo_caption_font_pixels", "number", ["string", "string"],
                                    [form.id, row.name]);
    layoutModule.page = null;
    if (size < 0) throw unknownRow(form, row);
    element.style.font = cssFont(row.font, size);
  }

  // The left and top of a caption or unit beside its box.
  function besidePlace(form, element, row, anchor) {
    const at = layoutModule.ccall("vumo_beside_place", "number", ["string", "string", ...Array(6).fill("number")],
                                  [form.id, row.name, anchor.offsetLeft, anchor.offsetTop, anchor.offsetWidth,
                                   anchor.offsetHeight, element.offsetWidth, element.offsetHeight]);
    if (at === 0) throw unknownRow(form, row);
    return { left: layoutModule.HEAP32[at >> 2], top: layoutModule.HEAP32[(at >> 2) + 1] };
  }

  // What a control is, for a screen reader; its tooltip is the row's (the program's choice
  // between the row's own and the explanation's).
  function explain(element, row, explanation) {
    if (!explanation) return;
    const [name, tip] = explanation;
    const target = row.kind === "CheckBox" ? element.firstChild : element;
    target.setAttribute("aria-label", translate(name));
    target.setAttribute("aria-description", translate(tip));
    if (row.kind === "View" || row.kind === "Graph") element.setAttribute("role", "img");
  }

  // ----- contrast -----

  // The relative luminance of an sRGB colour [r, g, b] (0–255), and the contrast of two.
  function luminance(colour) {
    const linear = channel => {
      const c = channel / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    };
    return 0.2126 * linear(colour[0]) + 0.7152 * linear(colour[1]) + 0.0722 * linear(colour[2]);
  }
  function contrast(a, b) {
    const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (light + 0.05) / (dark + 0.05);
  }
  function parseColour(css) {
    const parts = css.match(/[\d.]+/g).map(Number);
    return { rgb: parts.slice(0, 3), alpha: parts.length > 3 ? parts[3] : 1 };
  }
  function hslToRgb(h, s, l) {
    const f = n => {
      const k = (n + h / 30) % 12;
      return Math.round(255 * (l - s * Math.min(l, 1 - l) * Math.max(-1, Math.min(k - 3, 9 - k, 1))));
    };
    return [f(0), f(8), f(4)];
  }
  function rgbToHsl([r, g, b]) {
    const [x, y, z] = [r / 255, g / 255, b / 255];
    const max = Math.max(x, y, z), min = Math.min(x, y, z), l = (max + min) / 2, d = max - min;
    if (d === 0) return [0, 0, l];
    const s = d / (1 - Math.abs(2 * l - 1));
    const h = max === x ? 60 * (((y - z) / d) % 6) : max === y ? 60 * ((z - x) / d + 2) : 60 * ((x - y) / d + 4);
    return [(h + 360) % 360, s, l];
  }

  // The desktop's captions in colours that fall below the contrast a reader needs (4.5:1,
  // 3:1 for large text) on the page: the same hue, lighter on a dark ground or darker on a
  // light one, only as far as it takes.
  function legibleColour(foreground, background, large) {
    const needed = large ? 3 : 4.5;
    if (contrast(foreground, background) >= needed) return null;
    const [h, s, l] = rgbToHsl(foreground);
    const step = luminance(background) < 0.18 ? 0.005 : -0.005;
    for (let lightness = l + step; lightness >= 0 && lightness <= 1; lightness += step) {
      const colour = hslToRgb(h, s, lightness);
      if (contrast(colour, background) >= needed) return colour;
    }
    return step > 0 ? [255, 255, 255] : [0, 0, 0];
  }

  function groundOf(element) {
    for (let e = element; e; e = e.parentElement) {
      const ground = parseColour(getComputedStyle(e).backgroundColor);
      if (ground.alpha === 1) return ground.rgb;
    }
    return [255, 255, 255];
  }

  function makeLegible(form, rows) {
    for (const row of rows) {
      if (row.kind !== "Label" && row.kind !== "OutputLabel" && row.kind !== "CheckBox") continue;
      const element = control(form, row.name);
      element.style.color = rgb(row.foreground);  // as the desktop has it, on this ground
      const style = getComputedStyle(element);
      const large = parseFloat(style.fontSize) >= 24 ||
                    (parseFloat(style.fontSize) >= 18.66 && Number(style.fontWeight) >= 700);
      const colour = legibleColour(parseColour(style.color).rgb, groundOf(element), large);
      if (colour) element.style.color = `rgb(${colour.join(",")})`;
    }
  }

  // Builds the rows' controls in form, in table order, and returns the client size that
  // holds them all with the margin.
  function buildControls(form, rows, explanations) {
    for (const row of rows) {
      const parent = row.parent ? form.querySelector(`[data-control="${row.parent}"]`) : form;
      const element = makeElement(row);
      parent.append(element);
      explain(element, row, explanations[row.name]);
    }
    const size = placeControls(form, rows);
    makeLegible(form, rows);
    return size;
  }

  function sizeSurfaces(form, rows) {
    for (const row of rows) {
      if (row.kind === "View" || row.kind === "Graph") sizeSurface(control(form, row.name), row);
    }
  }

  function control(form, name) { return form.querySelector(`[data-control="${name}"]`); }

  // The captions in the page's language, and every control placed again around them.
  function retranslateControls(form, rows, explanations) {
    for (const row of rows) {
      const element = control(form, row.name);
      if (row.kind === "Label" || row.kind === "Button") element.textContent = translate(row.text);
      if (row.kind === "CheckBox") element.lastChild.textContent = translate(row.text);
      if (row.toolTip) element.title = translate(row.toolTip);
      explain(element, row, explanations[row.name]);
    }
    if (!form.classList.contains("large")) placeControls(form, rows);
  }

  // Sizes and places the rows' controls as their captions need; the client size that holds
  // them all with the margin.
  function placeControls(form, rows) {
    let width = 0, height = 0;
    for (const row of rows) {
      const element = control(form, row.name);
      const parent = element.parentElement;
      element.style.font = cssFont(row.font, fontPixels(row.font));
      shrinkToRoom(form, element, row);
      if (row.width > 0 && row.height > 0) {
        element.style.width = pixels(row.width) + "px";
        element.style.height = pixels(row.height) + "px";
      }
      let left = pixels(row.x), top = pixels(row.y);
      if (parent !== form) {  // a heading sits in a surface's client area, inside its border
        left += layout.surfaceBorder;
        top += layout.surfaceBorder;
      }
      if (row.place !== "At") ({ left, top } = besidePlace(form, element, row, control(form, row.anchor)));
      element.style.left = left + "px";
      element.style.top = top + "px";
      if (parent === form) {
        width = Math.max(width, left + element.offsetWidth);
        height = Math.max(height, top + element.offsetHeight);
      }
    }
    return { width: width + layout.clientMargin, height: height + layout.clientMargin };
  }

  // The canvas holds the client area inside the two-pixel border, at the device pixels
  // the screen shows it with; the drawings keep their units at any size. The density is
  // canvas pixels per pixel of the desktop's client area, which the text follows.
  // The canvas itself takes the new size only when the program asks for it (the surface
  // hook), just before it presents the whole surface again.
  function sizeSurface(element, row) {
    const canvas = element.firstChild;
    const client = { width: pixels(row.width) - 2 * layout.surfaceBorder,
                     height: pixels(row.height) - 2 * layout.surfaceBorder };
    const large = element.closest(".large") !== null;
    canvas.style.width = large ? "" : client.width + "px";
    canvas.style.height = large ? "" : client.height + "px";
    const shown = canvas.getBoundingClientRect();
    const deviceRatio = window.devicePixelRatio || 1;
    const size = { width: Math.max(1, Math.round(shown.width * deviceRatio)),
                   height: Math.max(1, Math.round(shown.height * deviceRatio)) };
    const density = size.width / client.width;
    if (!element.surface) {
      canvas.width = size.width;
      canvas.height = size.height;
    }
    let font = fontPixels(row.font);
    if (row.kind === "Graph") {
      // The lowest text must end a pixel above the bottom edge.
      const top = Math.ceil(layout.axisTitleTop / layout.graphUnitsHeight * client.height);
      const room = client.height - top - 1;
      while (font > 1 && lineHeight(cssFont(row.font, font)) > room) --font;
    }
    element.surface = { row, canvas, context: canvas.getContext("2d"), size,
                        font: cssFont(row.font, font * density),
                        back: hexToRgb(row.background) };
  }

  function hexToRgb(hex) {
    const value = parseInt(hex.slice(1), 16);
    return [value >> 16 & 255, value >> 8 & 255, value & 255];
  }

  // ----- the large arrangement -----

  // The main screen's controls in areas that flow with the window, at the desktop's own
  // text sizes (16 px and more) and at touch size; each area a list of lines, each line
  // controls side by side. A "stack" keeps the desktop's places of its controls relative to
  // one another: the name's shadow, the effective energy over its caption's blanks.
  const kLargeAreas = [
    { area: "legend", lines: [["Label68", "Label15", "Label17", "Label18"]] },
    { area: "viewL", lines: [["Picture2"]] },
    { area: "viewR", lines: [["Picture1"]] },
    { area: "left", frame: "Label41",
      lines: [["Label14", "Label39", "Label16"], ["Label31", "Label40", "Label32"], ["Label28"],
              ["Label35"], ["Label23", "Label36", "Label25"], ["Label22", "Label37", "Label26"],
              ["Label24", "Label38", "Label27"]] },
    { area: "right", frame: "Label62",
      lines: [["Label60", "Label46", "Label61"], ["Label52", "Label42", "Label51"], ["Label53"],
              ["Label50"], ["Label58", "Label49", "Label56"], ["Label59", "Label48", "Label55"],
              ["Label57", "Label47", "Label54"]] },
    { area: "graph", lines: [["Picture3"], ["Label29"], ["Label43", "Label33"]] },
    { area: "buttons", lines: [["Command1", "Command4", "Command3", "Command2"]] },
    { area: "conditions", frame: "Label44",
      lines: [{ stack: ["Label45", "Label65"] }, ["Label5"], ["Label1_1", "Text1", "Label6"],
              ["Label2_1", "Text2", "Label7"], ["Label3", "Text3", "Label8"], ["Label4", "Text4", "Label9"],
              ["Label2_2", "Text11", "Label30"], ["Label21", "Text6", "Label20"], ["Check2", "Check1"],
              ["Label10"], ["Label11"], ["Label34"], ["Label13"], ["Label12"]] },
    { area: "brand", lines: [["Picture4", { stack: ["Label64", "Label63"] }], ["Label19"]] },
  ];

  // The title screen in one column, its names over its buttons, for the same windows.
  const kLargeTitleAreas = [
    { area: "names", lines: [[{ stack: ["Label2", "Label1"] }], [{ stack: ["Label3", "Label4"] }]] },
    { area: "subtitle", lines: [["Label6"]] },
    { area: "buttons", lines: [["Command1", "Command2"]] },
    { area: "credit", lines: [["Label5"]] },
  ];

  function arrangeLarge(form, rows, largeAreas = kLargeAreas) {
    form.classList.add("large");
    const byName = Object.fromEntries(rows.map(row => [row.name, row]));
    const take = name => {
      const element = control(form, name);
      element.style.left = element.style.top = "";
      if (byName[name].kind === "View" || byName[name].kind === "Graph") {
        element.style.width = element.style.height = "";
        element.firstChild.style.width = element.firstChild.style.height = "";
      }
      return element;
    };
    for (const row of rows) {  // a view's heading sits in the view's own top edge
      if (row.parent) control(form, row.name).style.left = control(form, row.name).style.top = "";
    }
    const areas = [];
    for (const { area, frame, lines } of largeAreas) {
      const box = document.createElement("div");
      box.className = "area" + (frame ? " framed" : "");
      box.dataset.area = area;
      if (frame) control(form, frame).hidden = true;
      for (const names of lines) {
        const line = document.createElement("div");
        line.className = "line";
        for (const item of names.stack ? [names] : names) {
          if (typeof item === "string") {
            line.append(take(item));
            continue;
          }
          const stack = document.createElement("div");
          stack.className = "stack";
          const members = item.stack.map(take);
          stack.append(...members);
          line.append(stack);
          areas.push(() => placeStack(stack, item.stack.map(name => byName[name]), members));
        }
        box.append(line);
      }
      form.append(box);
    }
    for (const placeOne of areas) placeOne();
  }

  function placeStack(stack, stackRows, members) {
    const left = Math.min(...stackRows.map(row => pixels(row.x)));
    const top = Math.min(...stackRows.map(row => pixels(row.y)));
    let width = 0, height = 0;
    stackRows.forEach((row, i) => {
      const x = pixels(row.x) - left, y = pixels(row.y) - top;
      members[i].style.left = x + "px";
      members[i].style.top = y + "px";
      width = Math.max(width, x + members[i].offsetWidth);
      height = Math.max(height, y + members[i].offsetHeight);
    });
    stack.style.width = width + "px";
    stack.style.height = height + "px";
  }

  // Back to the desktop's places, in table order, which is also the order they overlap in.
  function arrangeDesktop(form, rows) {
    form.classList.remove("large");
    for (const row of rows) {
      const element = control(form, row.name);
      element.hidden = false;
      const parent = row.parent ? control(form, row.parent) : form;
      parent.append(element);
    }
    for (const area of form.querySelectorAll(":scope > .area")) area.remove();
    placeControls(form, rows);
  }

  // A line wider than its area (a long caption on a phone) is made smaller rather than cut off.
  function shrinkWideLines(form) {
    for (const line of form.querySelectorAll(".line")) {
      line.style.zoom = "";
      const room = line.clientWidth;
      const needed = line.scrollWidth;
      if (needed > room + 1) line.style.zoom = String(room / needed);
    }
  }

  // ----- fitting the screen into the window -----

  let form2Size = { width: 1, height: 1 };
  function fitScale() {
    return Math.min(window.innerWidth / form2Size.width, window.innerHeight / form2Size.height);
  }
  // Below this scale the desktop's arrangement reads too small and its boxes are too small
  // to touch (a tablet, a phone, a small laptop, or a window the browser's zoom made
  // narrow): the main screen then takes its large arrangement.
  const kSmallestDesktopScale = 0.9;
  function wantsLarge() { return fitScale() < kSmallestDesktopScale; }
  function place(form, size) {
    document.body.classList.toggle("large", form.classList.contains("large"));
    if (form.classList.contains("large")) {
      form.style.width = form.style.height = form.style.transform = "";
      form.dataset.scale = "1";
      setEdge(form, 1);
      return;
    }
    const scale = fitScale();
    const left = Math.max(0, (window.innerWidth - size.width * scale) / 2);
    const top = Math.max(0, (window.innerHeight - size.height * scale) / 2);
    form.style.width = size.width + "px";
    form.style.height = size.height + "px";
    form.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    form.dataset.scale = String(scale);
    setEdge(form, scale);
  }
  // The width of the boxes' sunken edges (vumo.css): whole CSS pixels, since Blink rounds a
  // border down to them, and as many as make at least one device pixel after the scale both
  // there and in Gecko, which rounds a border down to whole device pixels before the scale.
  // One pixel, the desktop's, wherever that is enough.
  function setEdge(form, scale) {
    const ratio = window.devicePixelRatio || 1;
    let width = 1;
    while (width * ratio * scale < 1 || Math.floor(width * ratio + 1e-9) * scale < 1) ++width;
    if (width === 1) form.style.removeProperty("--edge");
    else form.style.setProperty("--edge", width + "px");
  }

  let shown = null;  // { form, size, arrange }
  // arrange, if given, chooses the form's arrangement for the window before it is placed.
  function show(form, size, arrange = null) {
    stage.replaceChildren(form);
    shown = { form, size, arrange };
    if (arrange) arrange();
    place(form, size);
  }
  window.addEventListener("resize", () => {
    if (session && session.form === (shown && shown.form)) session.fit();
    else if (shown) {
      if (shown.arrange) shown.arrange();
      place(shown.form, shown.size);
    }
  });

  // ----- the module -----

  // The module's code, fetched and compiled once per page load, for every visit: an update
  // of the site that a service worker brings in meanwhile never hands this script another
  // script's vumo-module.wasm. The single file carries its code inside (null here).
  const moduleCode = document.querySelector('script[src="vumo-module.js"]') && typeof WebAssembly === "object"
    ? fetch("vumo-module.wasm").then(response => {
        if (!response.ok) throw new Error("vumo-module.wasm: " + response.status);
        return response.arrayBuffer();
      }).then(bytes => WebAssembly.compile(bytes))
    : null;
  if (moduleCode) moduleCode.catch(() => {});  // reported by the visit that needs it

  function loadModule() {
    const options = { page: null, print: () => {}, printErr: () => {} };
    if (!moduleCode) return window.createVumoModule(options);
    options.instantiateWasm = (imports, done) => {
      moduleCode.then(code => WebAssembly.instantiate(code, imports).then(instance => done(instance, code)))
                .catch(() => {});
      return {};
    };
    // A module whose code failed to load fails with it rather than waiting for ever.
    const failed = moduleCode.then(() => new Promise(() => {}));
    return Promise.race([window.createVumoModule(options), failed]);
  }

  // The other language, remembered in the address so that a reload keeps it.
  function switchLanguage() {
    language = language === "en" ? "ja" : "en";
    const url = new URL(window.location.href);
    if (language === "en") url.searchParams.set("lang", "en");
    else url.searchParams.delete("lang");
    window.history.replaceState(null, "", url);
    document.documentElement.lang = language;
  }

  // ----- the title screen -----

  function showTitle() {
    document.title = "Lorvane";
    const form = document.createElement("div");
    form.id = "Form1";
    form.className = "form";
    form.style.backgroundColor = layout.form1.background;
    stage.replaceChildren(form);
    buildControls(form, layout.form1.rows, layout.form1.explanations);
    const size = { width: pixels(layout.form1.width), height: pixels(layout.form1.height) };
    const switcher = document.createElement("button");
    switcher.type = "button";
    switcher.id = "language";
    switcher.lang = language === "en" ? "ja" : "en";
    switcher.textContent = language === "en" ? "日本語" : "English";
    switcher.addEventListener("click", () => {
      switchLanguage();
      showTitle();
    });
    form.append(switcher);
    // The title takes its large arrangement where the main screen takes its own, so that
    // OK and Exit are in reach of a finger wherever the main screen's buttons are.
    show(form, size, () => {
      const large = wantsLarge();
      if (large === form.classList.contains("large")) return;
      if (large) arrangeLarge(form, layout.form1.rows, kLargeTitleAreas);
      else arrangeDesktop(form, layout.form1.rows);
    });
    const button = name => form.querySelector(`[data-control="${name}"]`);
    button("Command1").addEventListener("click", openMainScreen);
    // A page closes itself only when a script opened it; otherwise the browser ignores
    // window.close() without a word, so the page says how to end.
    button("Command2").addEventListener("click", () => {
      window.close();
      window.setTimeout(() => {
        if (!window.closed) showMessage(translate(layout.pageTexts.closeTab), null);
      }, 100);
    });
    button("Command1").focus();
    if (timeRefusal()) showMessage(timeRefusal(), null);
  }

  // Why ?time= cannot seed a run, in the page's language, or "".
  function timeRefusal() { return timeRefusals[language]; }
  let timeRefusals = null;
  // Asked once in each language, before any visit gives the module a program.
  function askTimeRefusals(module) {
    const ask = pageLanguage => {
      module.page = { translate: japanese => translate(japanese, pageLanguage) };
      return module.UTF8ToString(module.ccall("vumo_time_refusal", "number", ["string"], [fixedTime]));
    };
    timeRefusals = { ja: ask("ja"), en: ask("en") };
    module.page = null;
  }

  // Return and Enter press "OK" on the title screen, whichever button has the focus.
  document.addEventListener("keydown", event => {
    if ((event.key === "Enter") && document.getElementById("Form1") && !session) {
      event.preventDefault();
      document.querySelector('#Form1 [data-control="Command1"]').click();
    }
  });

  // ----- the main screen -----

  let opening = false;
  async function openMainScreen() {
    if (session || opening) return;  // a second press queued behind the first
    if (timeRefusal()) {
      showMessage(timeRefusal(), null);
      return;
    }
    opening = true;
    const module = await nextModule;
    opening = false;
    nextModule = loadModule();
    session = new Session(module);
    if (!(await session.open())) {
      // A data file was refused, with its message: the desktop ends there; the page goes
      // back to the title screen.
      session.close();
      session = null;
      showTitle();
    }
  }

  // The code the program knows a press by, from its table of them.
  function pressCode(name) {
    const code = layout.presses[name];
    if (code === undefined) throw new Error("the program knows no press " + name);
    return code;
  }

  class Session {
    constructor(module) {
      this.module = module;
      this.program = 0;
      this.queue = [];       // presses not yet handled
      this.busy = false;     // a handler is running (perhaps waiting in a yield)
      this.closed = false;
      // The menu's "independent random numbers". "?independent=1" in the address: a teacher
      // sets them for a whole class by the link the class opens.
      this.independent = params.get("independent") === "1";
      // The session's listeners on the document, removed when it closes.
      this.listening = new AbortController();
      this.wake = null;      // ends a slow-motion wait early
      this.channel = new MessageChannel();
      this.turnDone = null;
      this.channel.port1.onmessage = () => {
        const done = this.turnDone;
        this.turnDone = null;
        if (done && !this.closed) done();
      };
      this.form = document.createElement("div");
      this.form.id = "Form2";
      this.form.className = "form";
      this.form.style.backgroundColor = layout.form2.background;
    }

    control(name) { return this.form.querySelector(`[data-control="${name}"]`); }

    // The menu in reach of a finger, and Stop in sight while a run goes on. On the desktop's
    // arrangement they sit in the free strip above the right counters.
    addMenuButtons() {
      const make = (id, press) => {
        const button = document.createElement("button");
        button.type = "button";
        button.id = id;
        button.className = "pageButton";
        button.addEventListener("click", press);
        this.form.append(button);
        return button;
      };
      this.menuButton = make("menuButton", event => {
        const r = this.menuButton.getBoundingClientRect();
        event.stopPropagation();
        this.menu.open(r.left, r.bottom);
      });
      this.menuButton.setAttribute("aria-haspopup", "menu");
      this.stopButton = make("stopButton", () => this.press("Stop"));
      this.stopButton.hidden = true;
      this.captionMenuButtons();
    }

    captionMenuButtons() {
      this.menuButton.textContent = "☰ " + translate(layout.pageTexts.menu);
      this.stopButton.textContent = "■ " + translate("実行を止める");
    }

    // The arrangement that suits the window, its buttons placed.
    arrange() {
      const rows = layout.form2.rows;
      const large = wantsLarge();
      if (large !== this.form.classList.contains("large") || !this.arranged) {
        if (large) arrangeLarge(this.form, rows);
        else arrangeDesktop(this.form, rows);
        this.arranged = true;
      }
      const buttons = large ? this.form.querySelector('[data-area="buttons"] .line') : this.form;
      buttons.append(this.stopButton, this.menuButton);
      if (!large) {
        const top = Math.round(layout.clientMargin / 2);
        this.menuButton.style.left = pixels(20160) + "px";
        this.stopButton.style.left = pixels(17760) + "px";
        for (const b of [this.menuButton, this.stopButton]) {
          b.style.top = top + "px";
          b.style.width = pixels(2175) + "px";
        }
      } else {
        for (const b of [this.menuButton, this.stopButton]) b.style.left = b.style.top = b.style.width = "";
      }
      place(this.form, form2Size);
      if (large) shrinkWideLines(this.form);
      makeLegible(this.form, layout.form2.rows);
    }

    // After a resize, a rotation or a change to full screen: the arrangement again, and the
    // surfaces at the device pixels they now cover.
    fit() {
      this.arrange();
      // Once the window has settled: each re-making scales the tracks, and a window being
      // dragged to size sends a resize every frame.
      window.clearTimeout(this.settling);
      this.settling = window.setTimeout(() => this.remakeSurfaces(), 150);
    }

    remakeSurfaces() {
      if (this.closed) return;
      sizeSurfaces(this.form, layout.form2.rows);
      const stale = [...this.form.querySelectorAll(".View, .Graph")].some(element => {
        const { canvas, size } = element.surface;
        return canvas.width !== size.width || canvas.height !== size.height;
      });
      if (stale && this.program !== 0) this.press("Resize");
    }

    async open() {
      document.title = layout.form2.title;
      show(this.form, form2Size);
      this.form.replaceChildren();
      buildControls(this.form, layout.form2.rows, layout.form2.explanations);
      this.addMenuButtons();
      this.arrange();
      sizeSurfaces(this.form, layout.form2.rows);
      announcer.textContent = "";
      this.module.page = this.hooks();
      this.busy = true;  // loading the data files, and perhaps showing why they are refused
      this.program = await this.module.ccall("vumo_create", "number", ["string"], [fixedTime],
                                             { async: true });
      this.busy = false;
      if (this.program === 0) return false;
      this.pending = this.module._vumo_pending_presses(this.program) >> 2;
      const press = name => () => this.press(name);
      this.control("Command1").addEventListener("click", press("Start"));
      this.control("Command4").addEventListener("click", press("Clear"));
      this.control("Command3").addEventListener("click", press("Reset"));
      this.control("Command2").addEventListener("click", () => this.exit());
      this.runs = new RunsPanel(this);
      this.help = new HelpPanel();
      this.spectra = new SpectraPanel(this);
      this.menu = buildMenu(this);
      installLongPress(this, this.menu);
      installKeys(this, this.menu);
      this.fit();  // the menu buttons' captions may have changed the arrangement's sizes
      // The focus starts on Start, so Return or the space bar runs at once.
      this.control("Command1").focus();
      return true;
    }

    // Copies through the module: at once, or from the run's next yield during a run.
    copy(name, read) {
      if (this.busy) this.press(name);
      else copyText(read());
    }

    close() {
      this.closed = true;
      this.listening.abort();
      if (this.wake) this.wake();
      // The given-up module's stack may still hold a run; nothing wakes it again.
      this.module.page = null;
      document.body.classList.remove("large");
      openPanels.length = 0;
      if (this.runs) this.runs.remove();
      if (this.help) this.help.remove();
      if (this.spectra) this.spectra.remove();
    }

    // The language switched during the visit, a run perhaps going on.
    retranslate() {
      retranslateControls(this.form, layout.form2.rows, layout.form2.explanations);
      this.captionMenuButtons();
      this.arranged = false;
      this.fit();
      this.runs.retranslate();
      this.help.retranslate();
      this.spectra.retranslate();
      this.menu.retranslate();
      this.press("Retranslate");
    }

    // Exit, also from deep inside a run: the run is given up with its module.
    exit() {
      this.close();
      session = null;
      showTitle();
    }

    // A press by its name in the program's table.
    press(name) {
      if (this.closed) return;
      this.queue.push(pressCode(name));
      this.module.HEAP32[this.pending] = this.queue.length;
      if (this.wake) this.wake();
      if (!this.busy) this.handleQueue();
    }

    // Runs queued presses while no handler runs; during a run the yields take them.
    async handleQueue() {
      this.busy = true;
      while (this.queue.length > 0 && !this.closed) {
        const code = this.takePress();
        await this.module.ccall("vumo_press", null, ["number", "number"], [this.program, code],
                                { async: true });
      }
      this.busy = false;
    }

    takePress() {
      const code = this.queue.length > 0 ? this.queue.shift() : 0;
      this.module.HEAP32[this.pending] = this.queue.length;
      return code;
    }

    resultsTable() {
      if (this.program === 0) return "";
      return this.module.UTF8ToString(this.module._vumo_results_table(this.program));
    }

    runsTable() {
      if (this.program === 0) return "";
      return this.module.UTF8ToString(this.module._vumo_runs_table(this.program));
    }

    spectraTable() {
      if (this.program === 0) return "";
      return this.module.UTF8ToString(this.module._vumo_spectra_table(this.program));
    }

    hooks() {
      const field = name => this.control(name);
      const box = name => { const f = field(name); return f.tagName === "LABEL" ? f.firstChild : f; };
      return {
        text: name => field(name).value,
        setText: (name, text) => { field(name).value = text; },
        setEnabled: (name, enabled) => {
          box(name).disabled = !enabled;
          field(name).classList.toggle("disabled", !enabled);
        },
        setCaption: (name, text) => { field(name).textContent = text; },
        isTicked: name => box(name).checked,
        setTicked: (name, ticked) => { box(name).checked = ticked; },
        // The size the canvas now takes; the program presents all of it next.
        surface: name => {
          const s = field(name).surface;
          if (s.canvas.width !== s.size.width) s.canvas.width = s.size.width;
          if (s.canvas.height !== s.size.height) s.canvas.height = s.size.height;
          return { width: s.canvas.width, height: s.canvas.height, back: s.back };
        },
        present: (name, buffer, pointer, width, height, left, top, w, h) => {
          const s = field(name).surface;
          const image = new ImageData(new Uint8ClampedArray(buffer, pointer, width * height * 4),
                                      width, height);
          s.context.putImageData(image, 0, 0, left, top, w, h);
        },
        textStamp: (name, text, rgba) => textStamp(field(name).surface, text, rgba),
        translate,
        takePress: () => this.takePress(),
        beep,
        copyText: text => copyText(text),
        setTitle: text => { if (!this.closed) document.title = text; },
        setRunning: running => { this.stopButton.hidden = !running; },
        announce: text => { if (!this.closed) announcer.textContent = text; },
        setToolTip: (name, text) => {
          field(name).title = text;
          field(name).setAttribute("aria-description", text);
        },
        showRuns: json => this.runs.show(JSON.parse(json)),
        showSpectra: json => this.spectra.show(JSON.parse(json)),
        turn: () => new Promise(resolve => {
          this.turnDone = resolve;
          this.channel.port2.postMessage(0);
        }),
        wait: milliseconds => new Promise(resolve => {
          let timer = 0;
          const done = () => {
            window.clearTimeout(timer);
            this.wake = null;
            if (!this.closed) resolve();
          };
          timer = window.setTimeout(done, milliseconds);
          this.wake = done;
          // A press already queued ends the wait at once. The module takes the queue after
          // each of its turns and waits, and its handlers take it after a message, so no
          // press is left queued when a wait begins today, and no sequence of presses can
          // show this line missing; it keeps a wait from sitting out a press should a
          // later change of the module leave one there.
          if (this.queue.length > 0) done();
        }),
        message: text => showMessage(text, this),
      };
    }
  }

  // The text over the surface's back colour, opaque wherever a glyph touches a pixel and
  // empty elsewhere.
  function textStamp(surface, text, rgba) {
    const canvas = document.createElement("canvas");
    const context = canvas.getContext("2d");
    context.font = surface.font;
    const metrics = context.measureText(text);
    const ascent = Math.ceil(metrics.fontBoundingBoxAscent);
    const height = ascent + Math.ceil(metrics.fontBoundingBoxDescent);
    const margin = Math.floor(height / 4);
    const width = Math.ceil(metrics.width) + 2 * margin;
    canvas.width = Math.max(1, width);
    canvas.height = Math.max(1, height);
    const write = back => {
      context.clearRect(0, 0, canvas.width, canvas.height);
      if (back) {
        context.fillStyle = `rgb(${back.join(",")})`;
        context.fillRect(0, 0, canvas.width, canvas.height);
      }
      context.font = surface.font;
      context.textBaseline = "alphabetic";
      context.fillStyle = `rgb(${rgba & 255},${rgba >>> 8 & 255},${rgba >>> 16 & 255})`;
      context.fillText(text, margin, ascent);
      return context.getImageData(0, 0, canvas.width, canvas.height).data;
    };
    const coverage = write(null);
    const pixels = new Uint8Array(write(surface.back));
    for (let i = 3; i < pixels.length; i += 4) {
      if (coverage[i] === 0) pixels[i - 3] = pixels[i - 2] = pixels[i - 1] = pixels[i] = 0;
    }
    return { width: canvas.width, height: canvas.height, margin, pixels };
  }

  // The desktop's help page in the page's language, in a panel over the page.
  class HelpPanel {
    constructor() {
      this.panel = makePanel("Help", () => {});
      const { element, bar, title } = this.panel;
      this.element = element;
      this.title = title;
      this.text = document.createElement("div");
      this.text.id = "HelpText";
      // A lesson's worksheet opens in a window of its own, with the browser's print (its
      // page style fits one lesson to one A4 sheet; "Save as PDF" is one of the printers).
      this.text.addEventListener("click", event => {
        const link = event.target.closest("a[href^='worksheet:']");
        if (!link) return;
        event.preventDefault();
        const sheet = window.open("", "_blank");
        if (!sheet) return;
        sheet.document.write(window.VUMO_HELP.worksheets[link.getAttribute("href").slice(10)]);
        sheet.document.close();
        sheet.focus();
        sheet.print();
      });
      this.panel.focusableScroller(this.text);
      this.element.append(bar, this.text);
      document.body.append(this.element);
      this.retranslate();
    }

    retranslate() {
      this.panel.retranslate();
      this.title.textContent = translate("ヘルプ");
      const page = new DOMParser().parseFromString(window.VUMO_HELP[language], "text/html");
      this.text.replaceChildren(...page.body.childNodes);
    }

    open() { this.panel.open(); }
    remove() { this.element.remove(); }
  }

  // The spectra of each view's beam in front of the slab and behind it, as the desktop's
  // spectra window shows them; the program sends their figures while the panel is open.
  // Geometry, colours and texts are the program's (layout.spectra).

  class SpectraPanel {
    constructor(owner) {
      this.owner = owner;
      this.panel = makePanel("SpectraWindow", () => owner.press("HideSpectra"));
      const { element, bar, title } = this.panel;
      this.element = element;
      const panel = layout.spectra;
      this.captions = [[title, "textContent", panel.title]];
      const choices = document.createElement("div");
      choices.className = "choices";
      for (const shared of panel.choices) {
        const label = document.createElement("label");
        const text = document.createElement("span");
        const box = document.createElement("select");
        box.id = shared.control.name;
        for (const item of shared.items) {
          const option = document.createElement("option");
          this.captions.push([option, "textContent", item]);
          box.append(option);
        }
        this.captions.push([text, "textContent", shared.control.text], [box, "title", shared.control.toolTip]);
        box.addEventListener("change", () => owner.press(shared.presses[box.selectedIndex]));
        label.append(text, box);
        choices.append(label);
      }
      const copy = document.createElement("button");
      copy.type = "button";
      copy.id = panel.copy.name;
      this.captions.push([copy, "textContent", panel.copy.text], [copy, "title", panel.copy.toolTip],
                         [copy, "ariaLabel", panel.copy.accessibleName]);
      copy.addEventListener("click", () => owner.press("CopySpectra"));
      // Hold: one run's spectra kept faintly under the next run's (what is kept: the
      // program's SpectraHold).
      const hold = document.createElement("label");
      const holdBox = document.createElement("input");
      holdBox.type = "checkbox";
      holdBox.id = panel.hold.name;
      const holdCaption = document.createElement("span");
      hold.append(holdBox, holdCaption);
      this.captions.push([holdCaption, "textContent", panel.hold.text], [hold, "title", panel.hold.toolTip],
                         [holdBox, "ariaLabel", panel.hold.accessibleName]);
      holdBox.addEventListener("change", () => owner.press(holdBox.checked ? "HoldSpectra" : "ReleaseSpectra"));
      choices.append(hold, copy);
      this.grid = document.createElement("div");
      this.grid.className = "beams";
      this.note = document.createElement("p");
      this.note.className = "note";
      // The effective energy and half-value layer, large enough for a projector.
      this.beam = document.createElement("p");
      this.beam.id = "beamLine";
      this.element.append(bar, this.beam, choices, this.grid, this.note);
      document.body.append(this.element);
      this.cells = [];
      this.retranslate();
    }

    retranslate() {
      this.panel.retranslate();
      for (const [element, property, japanese] of this.captions) element[property] = translate(japanese);
    }

    open() {
      const shown = !this.element.hidden;
      this.panel.open();
      if (!shown) this.owner.press("ShowSpectra");
    }

    show(spectra) {
      if (this.cells.length === 0) this.build();
      spectra.views.forEach((text, i) => { this.headings[i].textContent = text; });
      for (const captions of this.rowCaptions) {
        spectra.spectra.forEach((text, i) => { captions[i].textContent = text; });
      }
      this.note.textContent = spectra.note;
      this.beam.textContent = spectra.beam;
      this.cells.forEach((cell, i) => {
        const name = translate(layout.spectra.plotName).replace("%1", spectra.views[Math.floor(i / 3)])
                                                       .replace("%2", spectra.spectra[i % 3]);
        cell.canvas.setAttribute("aria-label", name);
        cell.canvas.title = translate(layout.spectra.spectra[i % 3].toolTip);
      });
      spectra.cells.forEach((cell, i) => this.draw(this.cells[i], cell, i % 3));
    }

    // A column for each view's beam, side by side where the screen is wide enough and one
    // above the other where it is not.
    build() {
      this.headings = [];
      this.rowCaptions = [];
      for (let view = 0; view < 2; ++view) {
        const beam = document.createElement("div");
        beam.className = "beam";
        const heading = document.createElement("div");
        heading.className = "heading";
        this.headings.push(heading);
        beam.append(heading);
        const captions = [];
        for (let row = 0; row < 3; ++row) {
          const caption = document.createElement("div");
          caption.className = "caption";
          captions.push(caption);
          const cell = document.createElement("div");
          cell.className = "cell";
          const canvas = document.createElement("canvas");
          const density = Math.max(1, window.devicePixelRatio || 1);
          const p = layout.spectra;
          canvas.width = (p.leftMargin + p.plotWidth + p.rightMargin) * density;
          canvas.height = (p.topMargin + p.plotHeight + p.bottomMargin) * density;
          canvas.style.width = canvas.width / density + "px";
          canvas.id = "plot" + (view * 3 + row);
          const figures = document.createElement("div");
          figures.className = "figures";
          figures.id = "figures" + (view * 3 + row);
          cell.append(canvas, figures);
          beam.append(caption, cell);
          this.cells[view * 3 + row] = { canvas, figures, density };
        }
        this.rowCaptions.push(captions);
        this.grid.append(beam);
      }
    }

    draw(target, cell, row) {
      const p = layout.spectra;
      const c = target.canvas.getContext("2d");
      c.setTransform(target.density, 0, 0, target.density, 0, 0);
      const width = p.leftMargin + p.plotWidth + p.rightMargin;
      c.fillStyle = "#fff";
      c.fillRect(0, 0, width, p.topMargin + p.plotHeight + p.bottomMargin);
      const bottom = p.topMargin + p.plotHeight;
      const binWidth = p.plotWidth / cell.bars.length;
      const fillBars = (heights, colour) => {
        c.fillStyle = colour;
        heights.forEach((height, i) => {
          const h = height / 10000 * p.plotHeight;
          if (h > 0) c.fillRect(p.leftMargin + i * binWidth, bottom - h, binWidth, h);
        });
      };
      fillBars(cell.held, p.heldFill);
      fillBars(cell.bars, p.spectra[row].colour);
      if (cell.held.length > 0) {
        // The held spectrum's outline over the bars, where the live ones stand higher.
        c.strokeStyle = p.heldLine;
        c.lineWidth = 1;
        c.beginPath();
        cell.held.forEach((height, i) => {
          const y = bottom - height / 10000 * p.plotHeight;
          if (i === 0) c.moveTo(p.leftMargin, y); else c.lineTo(p.leftMargin + i * binWidth, y);
          c.lineTo(p.leftMargin + (i + 1) * binWidth, y);
        });
        c.stroke();
      }
      if (cell.overlay.length > 0) {
        // The entrance spectrum at equal area, a line in the entrance's colour.
        c.strokeStyle = p.spectra[0].colour;
        c.lineWidth = 1;
        c.beginPath();
        cell.overlay.forEach((height, i) => {
          const x = p.leftMargin + (i + 0.5) * p.plotWidth / cell.overlay.length;
          const y = bottom - height / 10000 * p.plotHeight;
          if (i === 0) c.moveTo(x, y); else c.lineTo(x, y);
        });
        c.stroke();
      }
      c.strokeStyle = "#000";
      c.fillStyle = "#000";
      c.lineWidth = 1;
      c.strokeRect(p.leftMargin + 0.5, p.topMargin + 0.5, p.plotWidth - 1, p.plotHeight - 1);
      c.font = cssFont(p.tickFont, fontPixels(p.tickFont));
      c.textBaseline = "middle";
      c.textAlign = "right";
      for (const [position, text] of cell.ticks) {
        const y = Math.round(bottom - 1 - position * (p.plotHeight - 1)) + 0.5;
        c.beginPath();
        c.moveTo(p.leftMargin - p.valueTick, y);
        c.lineTo(p.leftMargin, y);
        c.stroke();
        c.fillText(text, p.leftMargin - p.valueTextGap, y);
      }
      c.textBaseline = "top";
      c.textAlign = "center";
      const highest = p.energyTicks[p.energyTicks.length - 1];
      for (const keV of p.energyTicks) {
        const x = p.leftMargin + Math.round(keV / highest * (p.plotWidth - 1)) + 0.5;
        c.beginPath();
        c.moveTo(x, bottom);
        c.lineTo(x, bottom + p.energyTick);
        c.stroke();
        const text = keV === highest ? `${keV} ${p.energyUnit}` : String(keV);
        c.fillText(text, Math.min(x, width - c.measureText(text).width / 2 - 1), bottom + p.energyTextGap);
      }
      target.figures.textContent = cell.lines.join("\n");
      target.canvas.setAttribute("aria-description", cell.lines.join(", "));
    }

    remove() { this.element.remove(); }
  }

  // ----- messages and the beep -----

  function showMessage(text, owner) {
    return new Promise(resolve => {
      const veil = document.createElement("div");
      veil.id = "message";
      veil.setAttribute("role", "alertdialog");
      veil.setAttribute("aria-modal", "true");
      const box = document.createElement("div");
      box.className = "box";
      const title = document.createElement("div");
      title.className = "title";
      title.textContent = "Vumo";
      const body = document.createElement("p");
      body.textContent = text;
      const ok = document.createElement("button");
      ok.type = "button";
      ok.textContent = "OK";
      box.append(title, body, ok);
      veil.append(box);
      document.body.append(veil);
      beep();
      ok.focus();
      const done = () => {
        veil.remove();
        if (!owner || !owner.closed) resolve();
      };
      ok.addEventListener("click", done);
    });
  }

  let audio = null;
  function beep() {
    try {
      audio = audio || new (window.AudioContext || window.webkitAudioContext)();
      const tone = audio.createOscillator();
      const level = audio.createGain();
      tone.frequency.value = 880;
      level.gain.value = 0.1;
      tone.connect(level).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.12);
    } catch (error) {
      // No sound on this device: the press is still not carried out.
    }
  }

  // ----- the menu: results and the picture -----

  function copyText(text) {
    if (navigator.clipboard && window.isSecureContext) {
      navigator.clipboard.writeText(text).catch(() => copyThroughSelection(text));
    } else {
      copyThroughSelection(text);
    }
  }
  function copyThroughSelection(text) {
    const area = document.createElement("textarea");
    area.value = text;
    document.body.append(area);
    area.select();
    document.execCommand("copy");
    area.remove();
  }

  function copyResults(owner) {
    owner.copy("CopyResults", () => owner.resultsTable());
  }

  // The panels open now, the one opened last at the end: Esc closes it first.
  const openPanels = [];

  // A panel over the page in place of one of the desktop's other windows: hidden until
  // opened, a title bar with its close button, named by its title. Opened, it takes the
  // focus; closed, it gives the focus back to where it was.
  function makePanel(id, onClose) {
    const element = document.createElement("div");
    element.id = id;
    element.className = "panel";
    element.setAttribute("role", "dialog");
    element.setAttribute("aria-labelledby", id + "Title");
    element.tabIndex = -1;
    element.hidden = true;
    const bar = document.createElement("div");
    bar.className = "title";
    const title = document.createElement("span");
    title.id = id + "Title";
    const close = document.createElement("button");
    close.type = "button";
    close.className = "close";
    close.textContent = "×";
    let focusBefore = null;
    const panel = {
      element, bar, title,
      open() {
        const at = openPanels.indexOf(panel);
        if (at >= 0) {
          openPanels.splice(at, 1);
        } else {
          focusBefore = document.activeElement;
          element.hidden = false;
        }
        openPanels.push(panel);
        element.focus();
      },
      close() {
        if (element.hidden) return;
        element.hidden = true;
        openPanels.splice(openPanels.indexOf(panel), 1);
        // Back where the focus was, unless that has gone from the screen meanwhile.
        if (focusBefore && focusBefore.isConnected && focusBefore.getClientRects().length > 0) {
          focusBefore.focus();
        }
        onClose();
      },
      retranslate() { close.setAttribute("aria-label", translate(layout.pageTexts.close)); },
      // A scroller takes the focus, so the keyboard scrolls it, named by the panel's title.
      focusableScroller(scroller) {
        scroller.tabIndex = 0;
        scroller.setAttribute("role", "region");
        scroller.setAttribute("aria-labelledby", title.id);
      },
    };
    close.addEventListener("click", () => panel.close());
    panel.retranslate();
    bar.append(title, close);
    return panel;
  }

  // The runs of the lesson, a row per Start, in a panel over the page as the desktop shows
  // them in a window of their own.
  class RunsPanel {
    constructor(owner) {
      this.owner = owner;
      this.panel = makePanel("Runs", () => {});
      const { element, bar, title } = this.panel;
      this.element = element;
      const texts = layout.runs;
      this.captions = [[title, "textContent", texts.title]];
      const scroller = document.createElement("div");
      scroller.className = "rows";
      this.panel.focusableScroller(scroller);
      this.table = document.createElement("table");
      this.table.id = texts.table.name;
      this.describe(this.table, texts.table);
      scroller.append(this.table);
      const buttons = document.createElement("div");
      buttons.className = "buttons";
      const button = (control, run) => {
        const b = document.createElement("button");
        b.type = "button";
        b.id = control.name;
        this.describe(b, control);
        b.addEventListener("click", run);
        buttons.append(b);
      };
      button(texts.copy, () => owner.copy("CopyRuns", () => owner.runsTable()));
      button(texts.clear, () => owner.press("ClearRuns"));
      // The plot of the rows: primary transmission against thickness, both views.
      this.plot = document.createElement("canvas");
      this.plot.id = texts.plot.name;
      this.plot.width = 560;
      this.plot.height = 240;
      this.plotCaption = texts.plot.text;
      this.captions.push([this.plot, "title", texts.plot.toolTip],
                         [this.plot, "ariaLabel", texts.plot.accessibleName]);
      const logarithmic = document.createElement("label");
      this.logarithmic = document.createElement("input");
      this.logarithmic.type = "checkbox";
      this.logarithmic.id = texts.logarithmic.name;
      this.logarithmic.addEventListener("change", () => this.drawPlot());
      const logCaption = document.createElement("span");
      logarithmic.append(this.logarithmic, logCaption);
      this.captions.push([logCaption, "textContent", texts.logarithmic.text],
                         [logarithmic, "title", texts.logarithmic.toolTip]);
      buttons.append(logarithmic);
      button(texts.copyPlot, () => {
        if (!navigator.clipboard || !window.ClipboardItem) return;
        navigator.clipboard.write([new window.ClipboardItem({
          "image/png": new Promise(resolve => this.plot.toBlob(resolve, "image/png")),
        })]).catch(() => {});
      });
      button(texts.copyPoints, () => copyText(this.runs.pointsTable));
      this.element.append(bar, scroller, this.plot, buttons);
      document.body.append(this.element);
      this.retranslate();
      this.show({ columns: [], rows: [], points: { left: [], right: [] }, pointsTable: "" });
    }

    // A control's caption, tooltip and accessible name, in the page's language.
    describe(element, control) {
      if (control.text) this.captions.push([element, "textContent", control.text]);
      this.captions.push([element, "title", control.toolTip]);
      this.captions.push([element, "ariaLabel", control.accessibleName]);
    }

    retranslate() {
      this.panel.retranslate();
      for (const [element, property, japanese] of this.captions) element[property] = translate(japanese);
      if (this.runs) this.drawPlot();
    }

    show(runs) {
      const head = document.createElement("tr");
      for (const column of runs.columns) {
        const cell = document.createElement("th");
        cell.textContent = column;
        head.append(cell);
      }
      const rows = runs.rows.map(cells => {
        const row = document.createElement("tr");
        for (const text of cells) {
          const cell = document.createElement("td");
          cell.textContent = text;
          row.append(cell);
        }
        return row;
      });
      this.table.replaceChildren(head, ...rows);
      const scroller = this.table.parentElement;
      scroller.scrollTop = scroller.scrollHeight;
      this.runs = runs;
      this.drawPlot();
    }

    // Each view's points, red the left and blue the right, with their error bars; 0 up
    // on a linear axis, whole decades on a logarithmic one.
    drawPlot() {
      const points = (this.runs && this.runs.points) || { left: [], right: [] };
      const all = points.left.concat(points.right);
      const logarithmic = this.logarithmic.checked;
      const g = this.plot.getContext("2d");
      const { width, height } = this.plot;
      g.fillStyle = "#fff";
      g.fillRect(0, 0, width, height);
      g.font = "12px sans-serif";
      const plot = { left: 60, top: 10, width: width - 72, height: height - 52 };
      g.strokeStyle = g.fillStyle = "#000";
      g.lineWidth = 1;
      g.strokeRect(plot.left, plot.top, plot.width, plot.height);
      const thickest = Math.max(0, ...all.map(p => p[0]));
      const xHigh = Math.ceil((thickest + 1) / 5) * 5;  // room beyond the thickest slab
      let low = 0, high = Math.max(0, ...all.map(p => p[1] + p[2])) * 1.05 || 1;
      if (logarithmic) {
        const positive = all.filter(p => p[1] > 0);
        const smallest = Math.min(1, ...positive.map(p => Math.max(p[1] - p[2], p[1] / 10)));
        const largest = Math.max(0, ...positive.map(p => p[1] + p[2]));
        low = positive.length ? 10 ** Math.floor(Math.log10(smallest)) : 1e-3;
        high = positive.length ? 10 ** Math.ceil(Math.log10(largest)) : 1;
        if (high <= low) high = low * 10;
      }
      const x = cm => plot.left + plot.width * cm / xHigh;
      const y = t => {
        const share = logarithmic
          ? (Math.log10(Math.max(t, low)) - Math.log10(low)) / (Math.log10(high) - Math.log10(low))
          : (t - low) / (high - low);
        return plot.top + plot.height * (1 - Math.min(1, Math.max(0, share)));
      };
      g.textAlign = "center";
      g.textBaseline = "top";
      for (let cm = 0; cm <= xHigh; cm += 5) g.fillText(String(cm), x(cm), plot.top + plot.height + 4);
      g.fillText(translate(this.plotCaption), plot.left + plot.width / 2,
                 plot.top + plot.height + 22);
      g.textAlign = "right";
      g.textBaseline = "middle";
      const ticks = [];
      if (logarithmic) for (let t = low; t <= high * 1.0001; t *= 10) ticks.push(t);
      else for (let i = 0; i <= 5; ++i) ticks.push(low + (high - low) * i / 5);
      for (const t of ticks) g.fillText(String(Number(t.toPrecision(3))), plot.left - 6, y(t));
      [[points.left, "rgb(255,0,0)"], [points.right, "rgb(0,0,192)"]].forEach(([line, colour]) => {
        g.strokeStyle = g.fillStyle = colour;
        g.lineWidth = 2;
        g.beginPath();
        line.forEach(([cm, t], i) => (i === 0 ? g.moveTo(x(cm), y(t)) : g.lineTo(x(cm), y(t))));
        g.stroke();
        for (const [cm, t, spread] of line) {
          if (spread > 0) {
            g.beginPath();
            for (const end of [t + spread, t - spread]) {
              g.moveTo(x(cm) - 4, y(end));
              g.lineTo(x(cm) + 4, y(end));
            }
            g.moveTo(x(cm), y(t + spread));
            g.lineTo(x(cm), y(t - spread));
            g.stroke();
          }
          g.beginPath();
          g.arc(x(cm), y(t), 3.5, 0, 2 * Math.PI);
          g.fill();
        }
      });
    }

    open() { this.panel.open(); }

    remove() { this.element.remove(); }
  }

  // The main screen as a picture, at the pixels the screen shows it with.
  function drawPicture(owner) {
    const form = owner.form;
    const scale = Number(form.dataset.scale);
    const density = scale * (window.devicePixelRatio || 1);
    const size = { width: form.offsetWidth, height: form.offsetHeight };
    const canvas = document.createElement("canvas");
    canvas.width = Math.round(size.width * density);
    canvas.height = Math.round(size.height * density);
    const c = canvas.getContext("2d");
    c.scale(density, density);
    c.fillStyle = layout.form2.background;
    c.fillRect(0, 0, size.width, size.height);
    const origin = form.getBoundingClientRect();
    for (const element of form.querySelectorAll("[data-control]")) {
      if (element.hidden) continue;
      const r = element.getBoundingClientRect();
      const x = (r.left - origin.left) / scale, y = (r.top - origin.top) / scale;
      const w = r.width / scale, h = r.height / scale;
      const style = window.getComputedStyle(element);
      if (style.backgroundColor && style.backgroundColor !== "rgba(0, 0, 0, 0)") {
        c.fillStyle = style.backgroundColor;
        c.fillRect(x, y, w, h);
      }
      const canvasOf = element.surface;
      if (canvasOf) {
        const b = layout.surfaceBorder;
        c.drawImage(canvasOf.canvas, x + b, y + b, w - 2 * b, h - 2 * b);
      } else if (element.tagName === "IMG") {
        c.drawImage(element, x, y, w, h);
      }
      if (style.borderTopStyle !== "none" && parseFloat(style.borderTopWidth) > 0) {
        c.strokeStyle = style.borderTopColor;
        c.lineWidth = parseFloat(style.borderTopWidth);
        c.strokeRect(x + c.lineWidth / 2, y + c.lineWidth / 2, w - c.lineWidth, h - c.lineWidth);
      }
      const text = element.tagName === "INPUT" ? element.value
                 : element.tagName === "LABEL" ? element.textContent
                 : element.children.length === 0 ? element.textContent : "";
      if (!text) continue;
      c.font = style.font;
      c.fillStyle = style.color;
      c.textBaseline = "middle";
      const centred = style.textAlign === "center" || style.justifyContent === "center" ||
                      element.tagName === "BUTTON";
      const box = element.tagName === "LABEL" ? element.firstChild : null;
      if (box) {
        c.strokeStyle = "#000";
        c.lineWidth = 1;
        c.strokeRect(x + 3.5, y + h / 2 - 6.5, 13, 13);
        if (box.checked) c.fillText("✓", x + 4, y + h / 2);
      }
      const textX = box ? x + 20 : centred ? x + w / 2 : x + parseFloat(style.paddingLeft || 0);
      c.textAlign = centred && !box ? "center" : "left";
      c.fillText(text, textX, y + h / 2);
    }
    return canvas;
  }

  // The program's pattern of a picture's name, with the local time.
  function pictureName() {
    const t = new Date();
    const two = n => String(n).padStart(2, "0");
    const fields = { Y: String(t.getFullYear()), m: two(t.getMonth() + 1), d: two(t.getDate()),
                     H: two(t.getHours()), M: two(t.getMinutes()), S: two(t.getSeconds()) };
    return layout.pictureName.replace(/%([YmdHMS])/g, (_, field) => fields[field]);
  }

  function savePicture(owner) {
    drawPicture(owner).toBlob(blob => {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(blob);
      link.download = pictureName();
      document.body.append(link);
      link.click();
      link.remove();
      window.setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }, "image/png");
  }

  function copyPicture(owner) {
    const canvas = drawPicture(owner);
    if (!navigator.clipboard || !window.ClipboardItem) return;
    navigator.clipboard.write([new window.ClipboardItem({
      "image/png": new Promise(resolve => canvas.toBlob(resolve, "image/png")),
    })]).catch(() => {});
  }

  // The screen fills the window at any size, so full screen is the window made as large
  // as the display; the browser's own zoom stays the browser's.
  // Safari before 16.4 on an iPad knows only the prefixed calls, which return nothing.
  function toggleFullScreen() {
    const root = document.documentElement;
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      if (document.exitFullscreen) document.exitFullscreen().catch(() => {});
      else if (document.webkitExitFullscreen) document.webkitExitFullscreen();
    } else if (root.requestFullscreen) {
      root.requestFullscreen().catch(() => {});
    } else if (root.webkitRequestFullscreen) {
      root.webkitRequestFullscreen();
    }
  }

  // Whether a key event is a key of the program's tables ("Ctrl+Shift+C", "F5", "Esc").
  function isKey(event, key) {
    const parts = key.split("+");
    const name = parts.pop() || "+";  // "Ctrl++"
    const pressed = event.key === "Escape" ? "Esc" : event.key;
    return (event.ctrlKey || event.metaKey) === parts.includes("Ctrl") &&
           event.shiftKey === parts.includes("Shift") && event.altKey === parts.includes("Alt") &&
           pressed.toLowerCase() === name.toLowerCase();
  }

  // The main screen's menu, from the program's table of it; the desktop's zoom entries are
  // left out, since the browser keeps its own.
  function buildMenu(owner) {
    const actions = {
      CopyResults: () => copyResults(owner),
      SavePicture: () => savePicture(owner),
      CopyPicture: () => copyPicture(owner),
      Spectra: () => owner.spectra.open(),
      StopRun: () => owner.press("Stop"),
      Runs: () => owner.runs.open(),
      IndependentRandom: () => {
        owner.independent = !owner.independent;
        owner.press(owner.independent ? "IndependentRandom" : "SameRandom");
      },
      FullScreen: toggleFullScreen,
      Help: () => owner.help.open(),
      SwitchLanguage: () => {
        switchLanguage();
        owner.retranslate();
      },
    };
    if (owner.independent) owner.press("IndependentRandom");
    const menu = document.createElement("div");
    menu.id = "menu";
    menu.setAttribute("role", "menu");
    const captions = [];
    const entries = [];
    for (const entry of layout.menu) {
      if (entry.desktopOnly) continue;
      if (entry.action === "Separator") {
        menu.append(document.createElement("hr"));
        continue;
      }
      const run = actions[entry.action];
      if (!run) throw new Error("the page carries out no menu entry " + entry.action);
      const checked = () => owner.independent;
      const item = document.createElement("button");
      item.type = "button";
      item.dataset.action = entry.action;
      item.setAttribute("role", entry.checkable ? "menuitemcheckbox" : "menuitem");
      const caption = document.createElement("span");
      captions.push(() => {
        // The language entry names the other language by its own name.
        caption.textContent = entry.caption === null ? (language === "en" ? "日本語" : "English")
                                                     : translate(entry.caption);
        if (entry.checkable) {
          item.setAttribute("aria-checked", String(checked()));
          caption.textContent = (checked() ? "✓ " : "　") + caption.textContent;
        }
      });
      const keys = document.createElement("span");
      keys.className = "keys";
      keys.textContent = entry.keys.length > 0 ? entry.keys[0] : "";
      item.append(caption, keys);
      item.addEventListener("click", () => { close(); run(); });
      menu.append(item);
      entries.push({ keys: entry.keys, run });
    }
    const retranslate = () => { for (const write of captions) write(); };
    retranslate();
    const close = () => menu.remove();
    const open = (x, y) => {
      retranslate();
      document.body.append(menu);
      const width = menu.offsetWidth, height = menu.offsetHeight;
      menu.style.left = Math.min(x, window.innerWidth - width) + "px";
      menu.style.top = Math.min(y, window.innerHeight - height) + "px";
      menu.firstChild.focus();
    };
    owner.form.addEventListener("contextmenu", event => {
      if (!outsideTextBoxes(event.target)) return;
      event.preventDefault();
      open(event.clientX, event.clientY);
    });
    document.addEventListener("pointerdown", event => {
      if (menu.isConnected && !menu.contains(event.target)) close();
    }, { signal: owner.listening.signal });
    return { retranslate, open, close, entries, isOpen: () => menu.isConnected };
  }

  function outsideTextBoxes(target) {
    return !(target instanceof HTMLInputElement && target.type === "text");
  }

  // A long press on a touch screen opens the same menu; the tap it would end in is dropped.
  function installLongPress(owner, menu) {
    let pressTimer = 0, start = null, longPressed = false;
    owner.form.addEventListener("pointerdown", event => {
      if (event.pointerType !== "touch" || !outsideTextBoxes(event.target)) return;
      start = { x: event.clientX, y: event.clientY };
      longPressed = false;
      pressTimer = window.setTimeout(() => {
        longPressed = true;
        menu.open(start.x, start.y);
      }, 500);
    });
    const cancel = () => window.clearTimeout(pressTimer);
    owner.form.addEventListener("pointerup", cancel);
    owner.form.addEventListener("pointercancel", cancel);
    owner.form.addEventListener("pointermove", event => {
      if (start && Math.hypot(event.clientX - start.x, event.clientY - start.y) > 10) cancel();
    });
    owner.form.addEventListener("click", event => {
      if (longPressed) {
        event.stopPropagation();
        event.preventDefault();
        longPressed = false;
      }
    }, true);
  }

  // The desktop's keys: the menu's and the buttons', from the program's tables. The browser
  // keeps some of its own (Ctrl+N opens a window in most).
  function installKeys(owner, menu) {
    const keys = menu.entries.slice();
    for (const { key, button } of layout.buttonKeys) {
      keys.push({ keys: [key], run: () => owner.control(button).click() });
    }
    document.addEventListener("keydown", event => {
      if (owner.closed || document.getElementById("message")) return;
      if (event.key === "Escape" && menu.isOpen()) {
        menu.close();
        return;
      }
      // Esc closes the panel opened last before it stops a run.
      if (event.key === "Escape" && openPanels.length > 0) {
        openPanels[openPanels.length - 1].close();
        return;
      }
      // A text box with the focus keeps its own editing keys (Ctrl+C copies its text).
      const inTextBox = !outsideTextBoxes(document.activeElement);
      if (inTextBox && (event.ctrlKey || event.metaKey) && !event.shiftKey &&
          "acvxz".includes(event.key.toLowerCase())) return;
      const found = keys.find(entry => entry.keys.some(key => isKey(event, key)));
      if (!found) return;
      event.preventDefault();
      found.run();
    }, { signal: owner.listening.signal });
  }

  // ----- for scripts and tests -----

  window.vumo = {
    // The text "Copy results" copies; empty on the title screen.
    resultsTable: () => (session ? session.resultsTable() : ""),
    // The rows of the runs as "Copy as a table" copies them.
    runsTable: () => (session ? session.runsTable() : ""),
    // The spectra as the spectra panel's Copy copies them, the held ones' columns included.
    spectraTable: () => (session ? session.spectraTable() : ""),
    // The runs plot's points of each view: [thickness, mean, spread, rows].
    runsPoints: () => (session && session.runs ? session.runs.runs.points : { left: [], right: [] }),
    // Whether a handler is running (a run, perhaps waiting in a yield).
    running: () => Boolean(session && (session.busy || session.queue.length > 0)),
    // How many presses wait for the program to take them.
    queued: () => (session ? session.queue.length : 0),
    language: () => language,
    // The control tables the screens are laid out from, as JSON.
    layout: () => JSON.stringify(layout),
  };

  // ----- start -----

  function showFailure() {
    const failure = document.getElementById("failure");
    stage.replaceChildren(failure);
    failure.hidden = false;
  }

  async function start() {
    document.documentElement.lang = language;
    if (typeof WebAssembly !== "object" || typeof window.createVumoModule !== "function" ||
        !window.VUMO_TRANSLATIONS) {
      showFailure();
      return;
    }
    document.body.append(announcer);
    try {
      layoutModule = await loadModule();
    } catch (error) {
      showFailure();
      return;
    }
    nextModule = loadModule();  // the first visit's
    layout = JSON.parse(layoutModule.UTF8ToString(layoutModule._vumo_layout()));
    askTimeRefusals(layoutModule);
    const probe = document.createElement("div");
    probe.id = "Form2";
    probe.className = "form";
    probe.style.visibility = "hidden";
    stage.replaceChildren(probe);
    form2Size = buildControls(probe, layout.form2.rows, layout.form2.explanations);
    showTitle();
    if ("serviceWorker" in navigator && window.location.protocol.startsWith("http")) {
      navigator.serviceWorker.register("sw.js").catch(() => {});
    }
  }

  start();
})();
