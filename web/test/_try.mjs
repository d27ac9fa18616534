import katex from 'katex';
import {mathjax} from 'mathjax-full/js/mathjax.js';
import {TeX} from 'mathjax-full/js/input/tex.js';
import {SVG} from 'mathjax-full/js/output/svg.js';
import {liteAdaptor} from 'mathjax-full/js/adaptors/liteAdaptor.js';
import {RegisterHTMLHandler} from 'mathjax-full/js/handlers/html.js';
import '/work/wt/lesson-engine/web/node_modules/mathjax-full/js/input/tex/ams/AmsConfiguration.js';
import fs from 'fs';
const adaptor = liteAdaptor();
RegisterHTMLHandler(adaptor);
const tex = new TeX({packages: ['base', 'ams'], formatError: (jax, err) => { throw err; }});
const doc = mathjax.document('', {InputJax: tex, OutputJax: new SVG()});
const src = fs.readFileSync(process.argv[2], 'utf8');
let t = Date.now();
try { katex.renderToString(src, {displayMode: true, throwOnError: true}); console.log('katex ok', Date.now()-t); } catch (e) { console.log('katex', e.message.slice(0,200)); }
t = Date.now();
try { const n = doc.convert(src, {display: true}); const s = adaptor.outerHTML(n); console.log('mathjax ok', Date.now()-t, s.includes('merror')); } catch (e) { console.log('mathjax', String(e.message).slice(0,200)); }
