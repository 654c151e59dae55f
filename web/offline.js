// The site kept for play without a network (sw.js); not for the tests' scripts.
import {scriptMode} from './address.js';

if ('serviceWorker' in navigator && !scriptMode)
  addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
