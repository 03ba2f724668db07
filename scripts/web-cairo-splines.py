#!/usr/bin/env python3
"""Gives cairo's path code a three-argument wrapper for every two-argument line_to it hands to
the spline decomposer. Natively the cast is harmless; WebAssembly checks the type of every call
through a pointer and traps. Usage: web-cairo-splines.py CAIRO_SRC_DIR"""
import re
import sys
from pathlib import Path

# file: the two-argument functions cast to the spline callback there
CASTS = {
    "cairo-path-fill.c": ["_cairo_filler_line_to"],
    "cairo-path-in-fill.c": ["_cairo_in_fill_line_to"],
    "cairo-path-stroke-traps.c": ["line_to_dashed"],
    "cairo-path-stroke.c": ["_cairo_stroker_line_to_dashed", "_cairo_stroker_line_to"],
}

WRAPPER = """
static cairo_status_t
{name}_spline (void *closure, const cairo_point_t *point, const cairo_slope_t *tangent)
{{
    return {name} (closure, point);
}}
"""


def add_after_definition(text, name, code):
    start = re.search(r"^" + re.escape(name) + r" \(", text, re.M)
    if not start:
        sys.exit(f"no definition of {name}")
    end = text.index("\n}\n", start.end()) + 3
    return text[:end] + code + text[end:]


def patch(path, edit):
    text = path.read_text()
    if "_spline (void *closure" in text:
        return  # already done
    path.write_text(edit(text))


def wrap_casts(names):
    def edit(text):
        for name in names:
            text = add_after_definition(text, name, WRAPPER.format(name=name))
            text, count = re.subn(
                r"\(cairo_spline_add_point_func_t\)\s*" + re.escape(name) + r"\b",
                name + "_spline", text)
            if count == 0:
                sys.exit(f"no cast of {name}")
        return text
    return edit


def wrap_cpf(text):
    # The caller's line_to takes the caller's closure: wrap it through the cpf record.
    code = """
static cairo_status_t
_cpf_spline_line_to (void *closure, const cairo_point_t *point, const cairo_slope_t *tangent)
{
    cpf_t *cpf = closure;
    return cpf->line_to (cpf->closure, point);
}
"""
    text = add_after_definition(text, "_cpf_line_to", code)
    text, count = re.subn(r"\(cairo_spline_add_point_func_t\)cpf->line_to,\s*cpf->closure,",
                          "_cpf_spline_line_to, cpf,", text)
    if count != 1:
        sys.exit("no cast of cpf->line_to")
    return text


src = Path(sys.argv[1])
for file, names in CASTS.items():
    patch(src / file, wrap_casts(names))
patch(src / "cairo-path-fixed.c", wrap_cpf)
