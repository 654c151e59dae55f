// The site kept for play without a network (sw.js); not for the tests' scripts.
// Registered once the page has loaded, so that the worker's copies do not
// compete with the first visit; the page's script may come after that.
import {scriptMode} from './address.js';

const register = () => navigator.serviceWorker.register('sw.js').catch(() => {});
if ('serviceWorker' in navigator && !scriptMode) {
  if (document.readyState === 'complete') register();
  else addEventListener('load', register);
}
