// The menu bar over the canvas. Its menus are the window's own menu model
// (hltavec_menu): the same items, captions with their access keys, short cuts,
// the bold default, the checked sound, and the pause item and the save slots
// saying what they say at the moment a menu opens; then the page's own items
// (full screen, the language, the volume, the help) and the Files menu. One
// menu is open at a time, under its own title; Escape or a click elsewhere
// closes it. The bar's other buttons (Replays, the language, the help, full
// screen) stand in the same row for the arrows and Tab.
import {Dialogs} from './dialogs.js';
import {callNow} from './program.js';

export const MenuBar = {
  items: [],
  own: [],        // the page's menus' items: {name, parent, caption, action}
  open: [],       // the drop-downs open now, the bar's first
  onOpen: null,   // the first menu opened
  onClose: null,  // the last menu closed

  // The caption without its "&", the access key's letter underlined.
  caption(element, text) {
    element.textContent = '';
    const at = text.indexOf('&');
    if (at < 0 || at + 1 >= text.length) {
      element.append(text.replace('&', ''));
      return;
    }
    const key = document.createElement('u');
    key.textContent = text[at + 1];
    element.append(text.slice(0, at), key, text.slice(at + 2));
  },

  accessKey(caption) {
    const at = caption.indexOf('&');
    return at >= 0 && at + 1 < caption.length ? caption[at + 1].toLowerCase() : '';
  },

  // The bar's controls in their order, as they show.
  controls() {
    return Array.from(this.bar.children).filter((c) => c.tagName === 'BUTTON' && c.offsetParent);
  },

  title(name) {
    return document.getElementById(name === 'Files' ? 'files' : `menu-${name}`);
  },

  // run(name) runs an item of the game's, act(item) one of the page's;
  // checked(item) says whether the page's item is checked (undefined: as the
  // game says).
  build(bar, run, act, checked) {
    this.bar = bar;
    this.run = run;
    this.act = act;
    this.checked = checked;
    this.refresh();
    for (const title of bar.querySelectorAll('.menu-title')) {
      const name = title.id === 'files' ? 'Files' : title.id.slice('menu-'.length);
      title.addEventListener('click', (event) => {
        event.stopPropagation();
        const wasOpen = this.open.length && this.open[0].dataset.name === name;
        if (wasOpen) this.close();
        else if (!Dialogs.isOpen()) this.drop(name, title, 0);
      });
    }
    // A press anywhere but in a menu or on a title closes the menu, and does
    // nothing else (it pauses no game, it presses no button).
    document.addEventListener('pointerdown', (event) => {
      if (!this.isOpen() || event.target.closest('.menu, .menu-title')) return;
      event.preventDefault();
      event.stopPropagation();
      this.close();
    }, true);
  },

  // The items and the titles' captions as they stand now.
  refresh() {
    this.items = JSON.parse(callNow('hltavec_menu', 'string')).concat(this.own);
    for (const item of this.items.filter((i) => i.parent === '')) this.caption(this.title(item.name), item.caption);
  },

  // Closes the menus from depth from on; quiet when another opens at once.
  close(from = 0, quiet = false) {
    const closed = this.open.splice(from);
    for (const list of closed) list.remove();
    if (!this.open.length)
      for (const title of this.bar.querySelectorAll('.menu-title')) {
        title.classList.remove('open');
        title.setAttribute('aria-expanded', 'false');
      }
    if (closed.length && !this.open.length && !quiet && this.onClose) this.onClose();
  },

  isOpen() {
    return this.open.length > 0;
  },

  // Inside the window: left or right of where it would stand, then clamped.
  place(list, anchor, level) {
    const at = anchor.getBoundingClientRect();
    const size = list.getBoundingClientRect();
    let left = level ? at.right : at.left;
    if (left + size.width > innerWidth) left = level ? at.left - size.width : innerWidth - size.width;
    let top = level ? at.top : at.bottom;
    if (top + size.height > innerHeight) top = innerHeight - size.height;
    list.style.left = `${Math.max(0, left)}px`;
    list.style.top = `${Math.max(0, top)}px`;
  },

  entry(item, level) {
    const entry = document.createElement('button');
    entry.type = 'button';
    entry.id = item.parent === 'Files' ? item.name : `menu-${item.name}`;
    const own = this.checked(item);
    const checked = own === undefined ? item.checked : own;
    const choice = ['sound', 'volume', 'language'].includes(item.kind);
    entry.setAttribute(
        'role',
        choice                                                  ? 'menuitemradio' :
            ['mute', 'fullscreen', 'ghost'].includes(item.kind) ? 'menuitemcheckbox' :
                                                                  'menuitem');
    if (choice || ['mute', 'fullscreen', 'ghost'].includes(item.kind))
      entry.setAttribute('aria-checked', checked ? 'true' : 'false');
    if (item.bold) entry.classList.add('bold');
    const mark = document.createElement('span');
    mark.className = 'mark';
    mark.textContent = checked ? (choice ? '●' : '✓') : '';
    const text = document.createElement('span');
    text.className = 'caption';
    this.caption(text, item.caption);
    const shortcut = document.createElement('span');
    shortcut.className = 'shortcut';
    shortcut.textContent = item.kind === 'submenu' ? '▸' : item.shortcut || '';
    entry.append(mark, text, shortcut);
    entry.addEventListener('click', (event) => {
      event.stopPropagation();
      if (item.kind === 'submenu') {
        this.drop(item.name, entry, level + 1);
        return;
      }
      this.close();
      if (item.action) item.action();
      else if (item.kind === 'command' || item.kind === 'sound') this.run(item.name);
      else this.act(item);
    });
    entry.addEventListener('mouseenter', () => {
      if (item.kind === 'submenu') this.drop(item.name, entry, level + 1);
      else this.close(level + 1);
    });
    return entry;
  },

  // Opens the items of menu name beside anchor, at depth level of the open menus.
  drop(name, anchor, level) {
    const first = !this.open.length;
    this.close(level, true);
    this.refresh();
    const list = document.createElement('div');
    list.className = 'menu';
    list.dataset.name = name;
    list.setAttribute('role', 'menu');
    for (const item of this.items.filter((i) => i.parent === name))
      list.appendChild(item.kind === 'separator' ? document.createElement('hr') : this.entry(item, level));
    document.body.appendChild(list);
    this.place(list, anchor, level);
    this.open.push(list);
    if (!level) {
      anchor.classList.add('open');
      anchor.setAttribute('aria-expanded', 'true');
    }
    const entry = list.querySelector('button');
    if (entry) entry.focus();
    if (first && this.onOpen) this.onOpen();
  },

  // The bar's control step places from control (a menu's title or a button);
  // a title opens its menu when open says so.
  across(control, step, open) {
    const controls = this.controls();
    const next = controls[(controls.indexOf(control) + step + controls.length) % controls.length];
    if (open && next.classList.contains('menu-title')) {
      next.click();
      return;
    }
    this.close(0, true);
    next.focus();
    if (open && this.onClose) this.onClose(next);
  },

  // A key while a menu is open: the arrows move (across the bar too), Enter
  // and Space choose, an item's letter chooses it, Escape closes.
  key(event) {
    const level = this.open.length - 1;
    const list = this.open[level];
    const entries = Array.from(list.querySelectorAll('button'));
    const at = entries.indexOf(document.activeElement);
    const move = (step) => entries[(Math.max(at, 0) + step + entries.length) % entries.length].focus();
    const submenu = at >= 0 && entries[at].querySelector('.shortcut').textContent === '▸';
    const key = event.key === 'Tab' ? (event.shiftKey ? 'ArrowUp' : 'ArrowDown') : event.key;
    if (key === 'ArrowDown') move(1);
    else if (key === 'ArrowUp') move(-1);
    else if (key === 'Home') entries[0].focus();
    else if (key === 'End') entries[entries.length - 1].focus();
    else if (key === 'Escape' || (key === 'ArrowLeft' && level > 0)) {
      this.close(level);
      if (this.open.length) this.open[level - 1].querySelector('button').focus();
    } else if (key === 'ArrowLeft') {
      this.across(this.title(list.dataset.name), -1, true);
    } else if (key === 'ArrowRight' && !submenu) {
      this.across(this.title(this.open[0].dataset.name), 1, true);
    } else if (key === 'Enter' || key === ' ' || key === 'ArrowRight') {
      if (at >= 0) entries[at].click();
    } else if (key.length === 1 && !event.ctrlKey) {
      const letter = key.toLowerCase();
      const found = entries.find((e) => {
        const u = e.querySelector('.caption u');
        return u && u.textContent.toLowerCase() === letter;
      });
      if (found) found.click();
    } else {
      return false;
    }
    return true;
  },

  // A key on a control of the bar while no menu is open: the arrows go
  // across, Down, Enter and Space open a title's menu or press the button.
  barKey(event, control) {
    if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') {
      this.across(control, event.key === 'ArrowLeft' ? -1 : 1, false);
    } else if (
        event.key === 'Enter' || event.key === ' ' ||
        (event.key === 'ArrowDown' && control.classList.contains('menu-title'))) {
      control.click();
    } else {
      return false;
    }
    return true;
  },

  // Alt with a title's access key, or F10, opens a menu of the bar; Alt with
  // a button's presses it.
  opener(event) {
    if (event.key === 'F10') {
      const first = this.controls()[0];
      this.drop(first.id.slice('menu-'.length), first, 0);
      return true;
    }
    if (!event.altKey || event.ctrlKey || event.key.length !== 1) return false;
    const letter = event.key.toLowerCase();
    const control = this.controls().find((c) => {
      const u = c.querySelector('u');
      return u && u.textContent.toLowerCase() === letter;
    });
    if (!control) return false;
    control.click();
    return true;
  },
};
