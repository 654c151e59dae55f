// The game's windows as the page's dialogs, over the canvas. Each answers with
// script lines, as the runner's scripts answer its windows; the keyboard works
// them as the window's dialogs: Enter confirms, Escape closes (but the name
// entry, which closes on Enter only).
import {callNow, Module} from './program.js';
import {pageText} from './texts.js';

export const Dialogs = {
  open: [],
  onAllClosed: null,  // the last window closed: the game has the keyboard again

  isOpen() {
    return this.open.length > 0;
  },

  top() {
    return this.open[this.open.length - 1];
  },

  element(tag, className, text) {
    const made = document.createElement(tag);
    if (className) made.className = className;
    if (text !== undefined) made.textContent = text;
    return made;
  },

  // A window of the page's own, not yet shown: its frame, its title and an
  // empty body, which the caller fills and appends.
  frame(kind, title, {id = '', role = 'dialog', focusable = false} = {}) {
    const box = this.element('div', `window ${kind}`);
    if (id) box.id = id;
    box.setAttribute('role', role);
    if (focusable) box.tabIndex = -1;
    box.appendChild(this.element('div', 'title', title));
    return {box, body: this.element('div', 'body')};
  },

  // Tab goes round the window's own controls, as in a modal window.
  tab(box, event) {
    event.preventDefault();
    const controls = Array.from(box.querySelectorAll('button, input:not([hidden])'));
    const at = controls.indexOf(document.activeElement);
    const step = event.shiftKey ? controls.length - 1 : 1;
    controls[(at + step) % controls.length].focus();
  },

  // A message of the page's own, which waits for nobody.
  say(text) {
    this.show({kind: 'Message', title: pageText('title'), text, ok: pageText('ok')}, () => {});
  },

  // A window of the game (as PageSession describes it) or of the page; answer
  // takes the lines that close it, play(replay) plays a table entry's replay.
  show(window, answer, play = () => {}) {
    const box = this.element('div', `window ${window.kind}`);
    box.setAttribute('role', 'dialog');
    box.appendChild(this.element('div', 'title', window.title));
    const body = this.element('div', 'body');
    box.appendChild(body);
    const buttons = this.element('div', 'buttons');
    let focus = null;
    const close = (lines) => {
      if (!box.isConnected) return;
      box.remove();
      this.open.splice(this.open.indexOf(box), 1);
      if (!this.open.length && this.onAllClosed) this.onAllClosed();
      answer(lines);
    };
    const button = (caption, lines) => {
      const made = this.element('button', '', caption);
      made.addEventListener('click', () => close(lines));
      buttons.appendChild(made);
      return made;
    };
    let onEnter = () => close('ok');
    let onEscape = () => close('key ESC');

    if (window.kind === 'Message') {
      body.appendChild(this.element('p', window.error ? 'error' : '', window.text));
    } else if (window.kind === 'Help') {
      for (const section of window.sections) {
        body.appendChild(this.element('h3', '', section.title));
        if (section.text) body.appendChild(this.element('p', '', section.text));
        if (!section.rows) continue;
        const table = this.element('table');
        for (const row of section.rows) {
          const tr = this.element('tr');
          for (const cell of row) tr.appendChild(this.element('td', '', cell));
          table.appendChild(tr);
        }
        body.appendChild(table);
      }
    } else if (window.kind === 'About') {
      for (const line of window.lines) body.appendChild(this.element('p', '', line));
    } else if (window.kind === 'TabulkaNej') {
      const table = this.element('table');
      window.rows.forEach((row, place) => {
        const tr = this.element('tr');
        for (const cell of row) tr.appendChild(this.element('td', '', cell));
        // An entry's replay plays from the game that made it, once the table has closed.
        const replay = window.replays && window.replays[place];
        if (replay) {
          const watch = this.element('button', '', pageText('watch'));
          watch.id = `table-watch-${place}`;
          watch.addEventListener('click', () => {
            close('ok');
            play(replay);
          });
          const td = this.element('td');
          td.appendChild(watch);
          tr.appendChild(td);
        }
        table.appendChild(tr);
      });
      body.appendChild(table);
    } else if (window.kind === 'Rekord') {
      const label = this.element('label', '', window.label + ' ');
      const input = this.element('input');
      input.value = window.name;
      input.maxLength = 8;
      input.spellcheck = false;
      let accepted = window.name;
      // The entry takes what the table's file can store, as the window's does.
      input.addEventListener('input', () => {
        if (callNow('hltavec_storable', 'number', [input.value])) accepted = input.value;
        else input.value = accepted;
      });
      label.appendChild(input);
      body.appendChild(label);
      focus = input;
      // The entry holds the offered name: it is taken away, then the
      // player's typed, as keys in the runner's window.
      onEnter = () => close([
        ...Array.from(window.name, () => 'key BACKSPACE'),
        ...(accepted ? [`type ${accepted}`] : []),
        'key ENTER',
      ].join('\n'));
      onEscape = () => {};
      setTimeout(() => input.select(), 0);
    } else if (window.kind === 'OpenDlg') {
      const chooser = this.element('input');
      chooser.type = 'file';
      chooser.accept = '.map';
      chooser.hidden = true;
      chooser.addEventListener('change', async () => {
        const file = chooser.files[0];
        if (!file) return;
        // The map goes into the page's own file system, under its own name.
        const name = file.name.replace(/[\/\n\r]/g, '_');
        Module.FS.mkdirTree('/player');
        Module.FS.writeFile(`/player/${name}`, new Uint8Array(await file.arrayBuffer()));
        close(`open /player/${name}`);
      });
      body.appendChild(chooser);
      body.appendChild(this.element('p', '', `(${window.filter}: *.map)`));
      const choose = this.element('button', '', pageText('chooseMap'));
      choose.addEventListener('click', () => chooser.click());
      buttons.appendChild(choose);
      focus = choose;
      onEnter = () => chooser.click();
      onEscape = () => close('cancel');
      button(pageText('cancel'), 'cancel');
    }
    if (window.kind !== 'OpenDlg') {
      // OK does what Enter does: the name entry's hands over the name typed.
      const ok = this.element('button', '', window.ok);
      ok.addEventListener('click', () => onEnter());
      buttons.appendChild(ok);
      if (!focus) focus = ok;
    }
    box.appendChild(buttons);

    box.addEventListener('keydown', (event) => {
      if (event.key === 'F5' || event.key === 'F11' || event.key === 'F12') return;
      event.stopPropagation();
      if (event.key === 'Enter' || (event.key === ' ' && window.kind === 'Message')) {
        event.preventDefault();
        onEnter();
      } else if (event.key === 'Escape') {
        event.preventDefault();
        onEscape();
      } else if (event.key === 'Tab') {
        this.tab(box, event);
      }
    });
    // A controller's A answers a message as Enter does (Pads).
    if (window.kind === 'Message') box.answerWithA = () => onEnter();
    document.getElementById('windows').appendChild(box);
    this.open.push(box);
    box.tabIndex = -1;
    (focus || box).focus();
  },
};
