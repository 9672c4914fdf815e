// The DOM side of the web back end, in web_form.js and the page's scripts
// (web_window.js and the rest). A window crosses as its index in
// kPageWindows, a control as its index in the window's controls; strings as
// UTF-8; a returned char* was allocated with malloc and is the caller's to
// free.
#pragma once

#include <cstdint>

extern "C" {
int lctune_web_adopt(int window, const char* form, const char* stamp, int controls, int firstFocus,
                     const char* fontFamily, int fontPixels);
// Writes the control's text, terminated, where it fits in `capacity` bytes;
// returns its length in bytes.
int lctune_web_text(int window, int control, char* buffer, int capacity);
void lctune_web_write(int window, const void* writes, int count);
// Writes the width in pixels, rounded up, of each of the `count` texts
// ('\n' after each) as the control's font draws it.
void lctune_web_measure(int window, int control, const char* texts, int count,
                        std::int32_t* widths);
// The picture's numbers and strings as web_plot_encoding.h lays them out.
void lctune_web_plot(int window, int picture, const double* numbers, int count, const char* texts,
                     const char* alternative);
int lctune_web_copy(const char* text);
int lctune_web_selected_index(int window, int control);
void lctune_web_message_box(int window, const char* text, const char* caption, int stop);
int lctune_web_decimal_separator();
void lctune_web_move(int window, int left, int top);
void lctune_web_set_caption(int window, const char* caption);
char* lctune_web_short_date(int year, int month, int day);
void lctune_web_show(int window);
int lctune_web_is_shown(int window);
void lctune_web_quit(int window);
void lctune_web_destroy(int window);
}
