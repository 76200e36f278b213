#pragma once

// Qt's own texts (the buttons of message boxes, the file and printer dialogs,
// the context menu of text fields) in Polish, from the translations Qt ships
// (Debian's qt6-translations-l10n). Installed on the application object, which
// owns them. False when no Polish translation of Qt could be found; Qt's
// texts then stay in English and the program works as before.
bool WczytajTlumaczeniaQt();

// Dates and numbers that Qt writes itself (spin boxes, calendars, the sizes
// and dates of the file dialog) in the Polish form, whatever the system's
// locale. Set at start, beside the translations.
void UstawPolskieFormaty();
