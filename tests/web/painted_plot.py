"""The designer's picture as the page was given it (LctunePicture.decode):
its shapes in paint order and its texts, nothing more. What the checks
measure the canvas against is read from those: the grid spans the frame,
and each scale runs across the frame from its first tick's label to its
last one's (the volts' under the frame, the frequency's left of it)."""


def number(text):
    try:
        return float(text.replace(",", "."))
    except ValueError:
        return None


def scale(values, pixel_min, pixel_max):
    return {"min": min(values), "max": max(values), "pixelMin": pixel_min, "pixelMax": pixel_max}


def read_plot(plot):
    """The plot with its frame [left, top, right, bottom], its volts and
    frequency scales, its band's rectangle and colour (None without one)
    and its grid's segments."""
    shapes = {}
    for shape in plot["shapes"]:
        shapes.setdefault(shape["part"], []).append(shape)
    (grid,) = shapes["grid"]
    xs = [x for s in grid["segments"] for x in (s[0], s[2])]
    ys = [y for s in grid["segments"] for y in (s[1], s[3])]
    left, top, right, bottom = min(xs), min(ys), max(xs), max(ys)
    volts, frequency = [], []
    for t in plot["texts"]:
        value = number(t["text"])
        if value is not None and t["anchor"] == 1 and t["y"] > bottom:
            volts.append(value)
        elif value is not None and t["anchor"] == 2 and t["x"] < left:
            frequency.append(value)
    band = shapes.get("band", [None])[0]
    return dict(
        plot,
        frame=[left, top, right, bottom],
        volts=scale(volts, left, right),
        frequency=scale(frequency, bottom, top),
        band=band and band["rect"],
        bandColour=band and band["colour"],
        grid=grid["segments"],
    )
