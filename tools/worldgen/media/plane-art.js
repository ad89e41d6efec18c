// SPDX-License-Identifier: GPL-3.0-or-later
// Aeroplane drawings (SVG) for the flight icons and the splash window.
'use strict';

// Small jet seen from the side and a little from above, nose to the right,
// in a 32 x 32 box. Flat colours so it survives a 16-colour palette.
function jetBody() {
  return `
    <path d="M13 14.5 L19 14.5 L14.5 7.5 L11.5 7.5 Z" fill="#7d8fa6"/>
    <path d="M3.5 15 L3 7.5 L5.5 7.5 L10 14 Z" fill="#2b5bb5"/>
    <path d="M3 15.2 C3 13.6 5 13.2 8 13.2 L25 13.2 C28 13.2 30 14.8 30 16.2 C30 17.4 28.5 18.8 25 18.8 L7 18.8 C4.5 18.8 3 17.6 3 15.2 Z" fill="#f4f6fa" stroke="#40506a" stroke-width="0.8"/>
    <path d="M4 16.8 L28.6 16.8" stroke="#2b5bb5" stroke-width="1.3"/>
    <path d="M25.6 14.2 L28.2 14.2 C28.9 14.6 29.3 15 29.4 15.5 L25.6 15.5 Z" fill="#2b5bb5"/>
    <g fill="#2b5bb5">${[10, 13, 16, 19, 22].map((x) => `<rect x="${x}" y="14.3" width="1.5" height="1.4"/>`).join('')}</g>
    <path d="M13.5 17.5 L20 17.5 L13 26.5 L9.5 26.5 Z" fill="#c4ccd8" stroke="#40506a" stroke-width="0.8"/>
    <path d="M2.6 16.5 L7.5 16.5 L4 20.5 L2.2 20.5 Z" fill="#c4ccd8" stroke="#40506a" stroke-width="0.6"/>`;
}

// The same jet with flames licking back from the wing and a trail of smoke
// behind it. It stays level: tilted, the small drawing breaks up into noise
// once it is reduced to 16 colours.
function burningJet() {
  return `
    ${jetBody()}
    <g fill="#6e6e6e"><circle cx="3.5" cy="22.5" r="2.6"/><circle cx="6" cy="27" r="2.2"/><circle cx="2" cy="27.5" r="1.6"/></g>
    <path d="M17 21 C15 18.5 13 20 11.5 17.5 C11 19.5 9.5 19 7 17 C8 19.5 8.5 21 6.5 22 C9 23.5 11 23.5 12.5 24.5 C14.5 25.5 17 23.5 17 21 Z" fill="#f0501e"/>
    <path d="M15.5 21.5 C14.2 20.2 12.8 21 12 19.8 C11.7 21 10.8 21 10 20.6 C10.8 22.2 12 22.5 13 23.2 C14.2 23.8 15.5 22.8 15.5 21.5 Z" fill="#ffd23a"/>`;
}

function plane32(body, facingLeft) {
  const g = facingLeft ? `<g transform="translate(32 0) scale(-1 1)">${body}</g>` : body;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">${g}</svg>`;
}

// Splash icon 1: the jet climbing to the upper right, drawn large.
function splashJet() {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 32 32">
    <path d="M1 27 Q9 22 13 20" stroke="#ffffff" stroke-width="1.2" fill="none" stroke-linecap="round" opacity="0.85" stroke-dasharray="2 1.6"/>
    <g transform="rotate(-24 16 16)">${jetBody()}</g></svg>`;
}

// Splash icon 2: a propeller plane seen from above, heading up.
function splashPropPlane() {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">
    <g transform="rotate(35 24 24)" stroke="#5a2a00" stroke-width="1">
      <path d="M4 19 L44 19 L44 25 L4 25 Z" fill="#ffe14a"/>
      <path d="M15 39 L33 39 L33 43 L15 43 Z" fill="#ffe14a"/>
      <path d="M21 8 C21 5 27 5 27 8 L26 42 C26 45 22 45 22 42 Z" fill="#e23a2a"/>
      <circle cx="24" cy="15" r="2.3" fill="#7fd0ff"/>
      <path d="M16 5 L32 5" stroke="#3a3a3a" stroke-width="2" stroke-linecap="round"/>
      <circle cx="24" cy="5.5" r="1.6" fill="#3a3a3a"/>
    </g></svg>`;
}

module.exports = { jetBody, burningJet, plane32, splashJet, splashPropPlane };
