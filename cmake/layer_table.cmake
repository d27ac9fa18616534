# The layers of the program and the edges between them, in one place.
#
# Every library has the repository root on its include path, so a header is
# named by its path from there ("engine/relation.h") and a new header needs
# no build edit. What holds the layers apart:
# - the build's include check (cmake/check_layers.cmake, the target
#   telm_layer_check, which every other target waits for) reads the #include
#   lines of every file of the folders this table names against the edges
#   below, and fails the build on a forbidden include or a file in no layer;
# - at configure time cmake/layers.cmake compares the table with what each
#   layer's targets link, so the two cannot drift apart;
# - each layer's library is linked once on its own as a shared object with
#   -Wl,--no-undefined, so a call into a layer it does not link fails the
#   build even without an include.

# layer: the folder or the file-name beginnings it owns, then the layers (or
# single headers) it may include.
# "Qt" is Qt Core and Gui; "QtWidgets" the widget classes.
# A file belongs to the first layer in this list whose files it matches.
set(TELM_LAYERS model filewriter engine formats values answer canvas qtcanvas svgcanvas paintercanvas worksheetpages toolkit display promo form window app
    cli_pictures cli web)
set(TELM_LAYER_model_FILES model/)
set(TELM_LAYER_model_USES "")
# The whole-or-nothing file writer: every file telm-expand and the window
# write goes through it; only the system's calls.
set(TELM_LAYER_filewriter_FILES cli/file_output.)
set(TELM_LAYER_filewriter_USES "")
set(TELM_LAYER_engine_FILES engine/)
set(TELM_LAYER_engine_USES model)
set(TELM_LAYER_formats_FILES formats/)
set(TELM_LAYER_formats_USES engine model)
# Exact values at angles: the engine's result texts read with the formats'
# factor reading, computed and written out.
set(TELM_LAYER_values_FILES values/)
set(TELM_LAYER_values_USES formats engine model)
# The learner's working: read, judged and written in words; no Qt.
set(TELM_LAYER_answer_FILES answer/)
set(TELM_LAYER_answer_USES engine formats model)
set(TELM_LAYER_canvas_FILES toolkit/canvas.h toolkit/colors.h)
set(TELM_LAYER_canvas_USES "")
set(TELM_LAYER_qtcanvas_FILES toolkit/bitmap_canvas. toolkit/qt_colors.h toolkit/fonts.)
set(TELM_LAYER_qtcanvas_USES canvas Qt)
# The SVG canvas: the bitmap canvas's fonts and Qt Gui's metrics of them.
set(TELM_LAYER_svgcanvas_FILES toolkit/svg_canvas.)
set(TELM_LAYER_svgcanvas_USES canvas qtcanvas Qt)
# The painter canvas for printing and PDF: Qt Gui and the bitmap canvas's fonts.
set(TELM_LAYER_paintercanvas_FILES toolkit/painter_canvas.)
set(TELM_LAYER_paintercanvas_USES canvas qtcanvas Qt)
# The worksheet's pages: the display's worksheet on the painter canvas.
set(TELM_LAYER_worksheetpages_FILES toolkit/worksheet_pages.)
set(TELM_LAYER_worksheetpages_USES canvas qtcanvas paintercanvas display model Qt)
set(TELM_LAYER_toolkit_FILES toolkit/)
set(TELM_LAYER_toolkit_USES canvas qtcanvas Qt QtWidgets)
set(TELM_LAYER_display_FILES display/)
set(TELM_LAYER_display_USES canvas model)
set(TELM_LAYER_promo_FILES promo/)
# The panel reads its hex numbers with the engine's text-to-integer reading
# and uses nothing else of the engine.
set(TELM_LAYER_promo_USES canvas engine/integer_text.h)
# The window as data and handlers: the fields, stores, scroll bar, display
# state and panel that the desktop window and the page both show; no Qt.
set(TELM_LAYER_form_FILES form/)
set(TELM_LAYER_form_USES model engine display promo canvas)
set(TELM_LAYER_window_FILES window/)
set(TELM_LAYER_window_USES form model filewriter engine formats values answer canvas qtcanvas svgcanvas paintercanvas worksheetpages toolkit display promo Qt QtWidgets)
set(TELM_LAYER_app_FILES app/)
set(TELM_LAYER_app_USES window toolkit qtcanvas canvas promo model Qt QtWidgets)
set(TELM_LAYER_cli_pictures_FILES cli/picture. cli/telm_expand_png.cpp)
set(TELM_LAYER_cli_pictures_USES cli filewriter model display canvas qtcanvas svgcanvas paintercanvas worksheetpages Qt)
set(TELM_LAYER_cli_FILES cli/)
set(TELM_LAYER_cli_USES filewriter engine formats values answer model)
set(TELM_LAYER_web_FILES web/)
set(TELM_LAYER_web_USES form engine formats values answer model display promo canvas)

# Folders of the developers' programs (tests, benchmarks, fuzz targets,
# tools), which may use every layer. A C++ file in any other folder that the
# table does not name is in no layer, which the check reports.
set(TELM_DEVELOPER_FOLDERS tests bench fuzz tools)
