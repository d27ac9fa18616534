// telm-expand's LaTeX in the renderers people paste it into, at their
// default settings: KaTeX (displayMode, errors thrown) and MathJax 3 (its
// TeX input with the packages its tex-chtml component loads by default).
// Every function and every count from 1 to 9, the formula (--format latex)
// and the derivation (--steps --format latex) by both routes: in KaTeX all
// of them, in MathJax, which takes about half a minute for a derivation of
// nine arguments, every one up to six arguments and from seven on the
// largest, tg through sine and cosine. Two relations a count up to five, one
// beyond. Exits 1 naming each input a renderer refuses.
//   node web/test/latex_render_test.mjs TELM_EXPAND
import {execFileSync} from 'node:child_process';
import katex from 'katex';
import {mathjax} from 'mathjax-full/js/mathjax.js';
import {TeX} from 'mathjax-full/js/input/tex.js';
import {SVG} from 'mathjax-full/js/output/svg.js';
import {liteAdaptor} from 'mathjax-full/js/adaptors/liteAdaptor.js';
import {RegisterHTMLHandler} from 'mathjax-full/js/handlers/html.js';
import 'mathjax-full/js/input/tex/base/BaseConfiguration.js';
import 'mathjax-full/js/input/tex/ams/AmsConfiguration.js';
import 'mathjax-full/js/input/tex/newcommand/NewcommandConfiguration.js';
import 'mathjax-full/js/input/tex/noundefined/NoUndefinedConfiguration.js';
import 'mathjax-full/js/input/tex/configmacros/ConfigMacrosConfiguration.js';

const expand = process.argv[2];
if (!expand) {
  console.error('usage: node web/test/latex_render_test.mjs TELM_EXPAND');
  process.exit(2);
}

// KaTeX's warnings about LaTeX-incompatible input go to the console; only
// what it refuses counts here.
console.warn = () => {};

const adaptor = liteAdaptor();
RegisterHTMLHandler(adaptor);
// The options MathJax's components use when a page sets none; errors are
// thrown rather than drawn in red, so that they can be counted.
const tex = new TeX({
  packages: ['base', 'ams', 'newcommand', 'noundefined', 'configmacros'],
  formatError: (jax, error) => {
    throw error;
  },
});
const html = mathjax.document('', {InputJax: tex, OutputJax: new SVG()});

function relations(n) {
  let plus = 'X1';
  let alternating = 'X1';
  for (let k = 2; k <= n; ++k) {
    plus += `+X${k}`;
    alternating += `${k % 2 === 0 ? '-' : '+'}X${k}`;
  }
  return n === 1 ? [plus] : n <= 5 ? [plus, alternating] : [alternating];
}

const cases = [];
for (const f of ['sin', 'cos', 'tg', 'ctg']) {
  for (let n = 1; n <= 9; ++n) {
    for (const r of relations(n)) {
      const mathjax = n <= 6 || f === 'tg';
      cases.push([f, r, [], true]);
      if (f === 'tg' || f === 'ctg') {
        cases.push([f, r, ['--steps', '--route', 'sincos'], mathjax]);
        cases.push([f, r, ['--steps', '--route', 'tangent'], n <= 6]);
      } else {
        cases.push([f, r, ['--steps'], n <= 6]);
      }
    }
  }
}

let failures = 0;
let renders = 0;
for (const [f, r, options, withMathJax] of cases) {
  const args = ['--format', 'latex', ...options, f, r];
  const latex = execFileSync(expand, args, {encoding: 'utf8', maxBuffer: 1 << 28});
  const name = `telm-expand ${args.join(' ')}`;
  ++renders;
  try {
    katex.renderToString(latex, {displayMode: true, throwOnError: true});
  } catch (error) {
    console.log(`KaTeX refuses ${name}: ${String(error.message).slice(0, 160)}`);
    ++failures;
  }
  if (!withMathJax) continue;
  ++renders;
  try {
    const node = html.convert(latex, {display: true});
    const out = adaptor.outerHTML(node);
    if (out.includes('data-mjx-error') || out.includes('merror')) {
      throw new Error('an error drawn in the output');
    }
  } catch (error) {
    console.log(`MathJax refuses ${name}: ${String(error.message).slice(0, 160)}`);
    ++failures;
  }
}
console.log(`${renders - failures} of ${renders} renderings of ${cases.length} inputs succeeded`);
process.exit(failures === 0 ? 0 : 1);
