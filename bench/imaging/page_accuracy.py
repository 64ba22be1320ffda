#!/usr/bin/python3
"""How close the pages app-icon made are to the independent tools' own.

    page_accuracy.py svg SVG OURS_DIR NAME    every page of an SVG source against rsvg-convert -w N -h N
    page_accuracy.py psnr PNG OURS_DIR NAME   every shrunk page of a square picture against ImageMagick's
                                              Lanczos -resize in linear light

OURS_DIR is app-icon's output folder: the pages are read from its hicolor
theme and iconset. Prints one line per size and a summary line last.
Needs Pillow (Debian's python3-pil), rsvg-convert and ImageMagick.
"""
import math
import os
import subprocess
import sys
import tempfile

from PIL import Image

SIZES = [16, 22, 24, 32, 48, 64, 96, 128, 256, 512, 1024]


def our_page(folder, name, size):
    if size == 1024:
        return os.path.join(folder, f'{name}.iconset', 'icon_512x512@2x.png')
    return os.path.join(folder, 'hicolor', f'{size}x{size}', 'apps', f'{name}.png')


def rgba(path):
    return list(Image.open(path).convert('RGBA').getdata())


def level_differences(ours, theirs):
    diffs = []
    for p, q in zip(ours, theirs):
        if p[3] == 0 and q[3] == 0:
            diffs.append(0)  # colour under full transparency shows nowhere
        else:
            diffs.extend(abs(a - b) for a, b in zip(p, q))
    diffs.sort()
    return sum(diffs) / len(diffs), diffs[len(diffs) * 99 // 100]


def psnr(ours, theirs):
    total, count = 0.0, 0
    for p, q in zip(ours, theirs):
        for a, b in zip([p[0] * p[3] / 255, p[1] * p[3] / 255, p[2] * p[3] / 255, p[3]],
                        [q[0] * q[3] / 255, q[1] * q[3] / 255, q[2] * q[3] / 255, q[3]]):
            total += (a - b) ** 2
            count += 1
    mse = total / count
    return 99.0 if mse == 0 else 10 * math.log10(255 * 255 / mse)


def main():
    mode, source, folder, name = sys.argv[1:5]
    worst = None
    with tempfile.TemporaryDirectory() as scratch:
        for size in SIZES:
            theirs = os.path.join(scratch, f'{size}.png')
            if mode == 'svg':
                subprocess.run(['rsvg-convert', '-w', str(size), '-h', str(size), '-o', theirs, source], check=True)
                mean, p99 = level_differences(rgba(our_page(folder, name, size)), rgba(theirs))
                print(f'{size:5d} px: mean {mean:.2f} levels, 99th percentile {p99}')
                worst = (max(worst[0], mean), max(worst[1], p99)) if worst else (mean, p99)
            else:
                if size == 1024:
                    continue  # the source's own size: nothing shrunk
                subprocess.run(['convert', source, '-colorspace', 'RGB', '-filter', 'Lanczos', '-resize',
                                f'{size}x{size}', '-colorspace', 'sRGB', 'PNG32:' + theirs], check=True)
                value = psnr(rgba(our_page(folder, name, size)), rgba(theirs))
                print(f'{size:5d} px: PSNR {value:.1f} dB')
                worst = value if worst is None else min(worst, value)
    if mode == 'svg':
        print(f'worst: mean {worst[0]:.2f} levels, 99th percentile {worst[1]}')
    else:
        print(f'worst: PSNR {worst:.1f} dB')


if __name__ == '__main__':
    main()
