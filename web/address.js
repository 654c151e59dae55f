// What the page's address asks for: ?script=NAME plays a runner's script for
// the tests, ?lang= the language, ?zoom= the board's size.
export const params = new URLSearchParams(location.search);
export const scriptMode = params.has('script');
