// The site kept for play without a network (sw.js); not for the tests' scripts.
'use strict';

if ('serviceWorker' in navigator && !new URLSearchParams(location.search).has('script'))
  addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
