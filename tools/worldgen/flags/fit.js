// SPDX-License-Identifier: GPL-3.0-or-later
// Largest whole-pixel size with the flag's own aspect ratio that fits a box.
'use strict';

function fitSize(srcWidth, srcHeight, boxWidth, boxHeight) {
  if (!(srcWidth > 0 && srcHeight > 0)) throw new Error(`bad source size ${srcWidth}x${srcHeight}`);
  const ratio = srcWidth / srcHeight;
  if (ratio >= boxWidth / boxHeight) {
    return { width: boxWidth, height: Math.max(1, Math.min(boxHeight, Math.round(boxWidth / ratio))) };
  }
  return { width: Math.max(1, Math.min(boxWidth, Math.round(boxHeight * ratio))), height: boxHeight };
}

module.exports = { fitSize };
