// The line under the board: a passing word (the volume set), else what stands.
const kPassing = 4000;

export const Line = {
  standing: '',
  timer: null,
  element: () => document.getElementById('message'),
  stand(text) {
    this.standing = text;
    if (!this.timer) this.element().textContent = text;
  },
  tell(text) {
    clearTimeout(this.timer);
    this.element().textContent = text;
    this.timer = setTimeout(() => {
      this.timer = null;
      this.element().textContent = this.standing;
    }, kPassing);
  },
};
