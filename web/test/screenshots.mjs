// The README's pictures of the page: after "tg" of three arguments at
// desktop width, and after "sin" with the derivation on a phone's screen.
//   node web/test/screenshots.mjs SITE_FOLDER OUTPUT_FOLDER
import { join } from "node:path";
import { launch, openPage, serve } from "./browser.mjs";

const [site, out] = process.argv.slice(2);

async function setField(page, id, text) {
  await page.$eval(`#${id}`, (field, text) => {
    field.value = text;
    field.dispatchEvent(new Event("input"));
  }, text);
}

const server = await serve(site);
const { browser, close } = await launch("chromium");
try {
  const desktop = await openPage(browser, server.url + "?date=01.01.2009", { width: 700, height: 460 });
  await setField(desktop.page, "count", "3");
  await setField(desktop.page, "relation", "X1+X2-X3");
  await desktop.page.click("#tg");
  await desktop.page.screenshot({ path: join(out, "web-desktop.png") });

  const phone = await openPage(browser, server.url + "?date=01.01.2009", { width: 390, height: 844, scale: 2 });
  await setField(phone.page, "count", "2");
  await phone.page.click("#sin");
  await phone.page.click("#show-derivation");
  await phone.page.screenshot({ path: join(out, "web-phone.png") });
} finally {
  await close();
  server.stop();
}
