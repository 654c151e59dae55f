// Settings → World table…: the player's key shown as its recovery code, and
// another install's code taken in its place, so that this page sends its
// games as that player. A code that is not one changes nothing.
import {Dialogs} from './dialogs.js';
import {keepSeed, keySeed, playerKey} from './outbox.js';
import {recoveryCode, seedOfCode} from './recovery.js';
import {pageText} from './texts.js';

// What the page shows for its key: the code, or why there is none.
async function shownCode() {
  const key = await playerKey();
  if (!key) return {text: pageText('worldNoKey')};
  const seed = await keySeed(key);
  return seed ? {code: recoveryCode(seed)} : {text: pageText('worldOldKey')};
}

export const WorldKeyWindow = {
  async show() {
    const {box, body} = Dialogs.frame('World-key', pageText('worldTitle'), {id: 'world-key', focusable: true});
    const own = Dialogs.element('p');
    own.id = 'world-own';
    const code = Dialogs.element('code');
    code.id = 'world-code';
    const label = Dialogs.element('label', '', pageText('worldOtherCode') + ' ');
    const input = Dialogs.element('input');
    input.id = 'world-other-code';
    input.spellcheck = false;
    input.autocomplete = 'off';
    label.appendChild(input);
    const said = Dialogs.element('p');
    said.id = 'world-key-said';
    said.setAttribute('role', 'status');
    body.append(own, label, said);
    box.appendChild(body);
    const show = async () => {
      const {code: shown, text} = await shownCode();
      code.textContent = shown || '';
      if (shown) own.replaceChildren(`${pageText('worldOwnCode')} `, code);
      else own.replaceChildren(text);
    };
    const tell = (text, error) => {
      said.textContent = text;
      said.className = error ? 'error' : '';
    };
    const take = async () => {
      const seed = seedOfCode(input.value);
      if (!seed) return tell(`${pageText('worldBadCode')} ${pageText('unchanged')}`, true);
      if (!(await keepSeed(seed))) return tell(pageText('worldNoKey'), true);
      input.value = '';
      await show();
      tell(pageText('worldTaken'), false);
    };
    const buttons = Dialogs.element('div', 'buttons');
    const close = () => {
      box.remove();
      Dialogs.open.splice(Dialogs.open.indexOf(box), 1);
      if (!Dialogs.isOpen()) Dialogs.onAllClosed();
    };
    for (const [id, caption, action] of [['world-take', 'worldTake', take], ['world-key-close', 'close', close]]) {
      const button = Dialogs.element('button', '', pageText(caption));
      button.type = 'button';
      button.id = id;
      button.addEventListener('click', action);
      buttons.appendChild(button);
    }
    box.appendChild(buttons);
    box.addEventListener('keydown', (event) => {
      event.stopPropagation();
      if (event.key === 'Enter' && event.target === input) take();
      else if (event.key === 'Escape') close();
      else if (event.key === 'Tab') Dialogs.tab(box, event);
    });
    document.getElementById('windows').appendChild(box);
    Dialogs.open.push(box);
    input.focus();
    await show();
  },
};
