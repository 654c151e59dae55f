// The game's menu bar over the canvas, from the window's own menu model
// (hltavec_menu): the same items, captions with their access keys, short cuts,
// the bold default, the checked sound, and the pause item and the save slots
// saying what they say at the moment a menu opens.
'use strict';

const MenuBar = {
  items: [],
  open: [],  // the drop-downs open now, the bar's first

  // The caption without its "&", the access key's letter underlined.
  caption(element, text) {
    const at = text.indexOf('&');
    if (at < 0 || at + 1 >= text.length) {
      element.append(text.replace('&', ''));
      return;
    }
    const key = document.createElement('u');
    key.textContent = text[at + 1];
    element.append(text.slice(0, at), key, text.slice(at + 2));
  },

  accessKey(item) {
    const at = item.caption.indexOf('&');
    return at >= 0 ? item.caption[at + 1].toLowerCase() : '';
  },

  // run(name) runs an item; the titles stand before the element before.
  build(bar, before, run) {
    this.bar = bar;
    this.run = run;
    this.items = JSON.parse(callNow('hltavec_menu', 'string'));
    for (const item of this.items.filter((i) => i.parent === '')) {
      const title = document.createElement('button');
      title.type = 'button';
      title.className = 'menu-title';
      title.id = `menu-${item.name}`;
      this.caption(title, item.caption);
      title.addEventListener('click', (event) => {
        event.stopPropagation();
        const wasOpen = this.open.length && this.open[0].dataset.name === item.name;
        this.close();
        if (!wasOpen && !Dialogs.isOpen()) this.drop(item.name, title, 0);
      });
      bar.insertBefore(title, before);
    }
    addEventListener('click', () => this.close());
  },

  close(from = 0) {
    const closed = this.open.splice(from);
    for (const list of closed) list.remove();
    if (closed.length && !this.open.length && this.onClose) this.onClose();
  },

  isOpen() {
    return this.open.length > 0;
  },

  // Opens the items of menu name beside anchor, at depth level of the open menus.
  drop(name, anchor, level) {
    this.close(level);
    this.items = JSON.parse(callNow('hltavec_menu', 'string'));
    const list = document.createElement('div');
    list.className = 'menu';
    list.dataset.name = name;
    list.setAttribute('role', 'menu');
    const place = anchor.getBoundingClientRect();
    list.style.left = `${level ? place.right : place.left}px`;
    list.style.top = `${level ? place.top : place.bottom}px`;
    for (const item of this.items.filter((i) => i.parent === name)) {
      if (item.kind === 'separator') {
        list.appendChild(document.createElement('hr'));
        continue;
      }
      const entry = document.createElement('button');
      entry.type = 'button';
      entry.id = `menu-${item.name}`;
      entry.setAttribute('role', item.kind === 'sound' ? 'menuitemradio' : 'menuitem');
      if (item.checked) entry.setAttribute('aria-checked', 'true');
      if (item.bold) entry.classList.add('bold');
      const mark = document.createElement('span');
      mark.className = 'mark';
      mark.textContent = item.checked ? '●' : '';
      const text = document.createElement('span');
      text.className = 'caption';
      this.caption(text, item.caption);
      const shortcut = document.createElement('span');
      shortcut.className = 'shortcut';
      shortcut.textContent = item.kind === 'submenu' ? '▸' : item.shortcut;
      entry.append(mark, text, shortcut);
      entry.addEventListener('click', (event) => {
        event.stopPropagation();
        if (item.kind === 'submenu') {
          this.drop(item.name, entry, level + 1);
          return;
        }
        this.close();
        this.run(item.name);
      });
      entry.addEventListener('mouseenter', () => {
        if (item.kind === 'submenu') this.drop(item.name, entry, level + 1);
        else this.close(level + 1);
      });
      list.appendChild(entry);
    }
    document.body.appendChild(list);
    this.open.push(list);
    const first = list.querySelector('button');
    if (first) first.focus();
  },

  // A key while a menu is open: the arrows move, Enter chooses, Escape closes.
  key(event) {
    const list = this.open[this.open.length - 1];
    const entries = Array.from(list.querySelectorAll('button'));
    const at = entries.indexOf(document.activeElement);
    const move = (step) => entries[(Math.max(at, 0) + step + entries.length) % entries.length].focus();
    if (event.key === 'ArrowDown') move(1);
    else if (event.key === 'ArrowUp') move(-1);
    else if (event.key === 'Escape' || event.key === 'ArrowLeft') {
      this.close(this.open.length - 1);
      if (this.open.length) this.open[this.open.length - 1].querySelector('button').focus();
    } else if (event.key === 'Enter' || event.key === 'ArrowRight') {
      if (at >= 0 && (event.key === 'Enter' || entries[at].querySelector('.shortcut').textContent === '▸'))
        entries[at].click();
    } else {
      return false;
    }
    return true;
  },

  // Alt with a title's access key, or F10, opens a menu of the bar.
  opener(event) {
    const titles = this.items.filter((i) => i.parent === '');
    const item = event.key === 'F10'
        ? titles[0]
        : event.altKey && titles.find((i) => this.accessKey(i) === event.key.toLowerCase());
    if (!item) return false;
    this.drop(item.name, document.getElementById(`menu-${item.name}`), 0);
    return true;
  },
};
