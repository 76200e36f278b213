#pragma once

#include <QGuiApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

// What every fuzzer shares: one application object for the whole run (the
// readers lay out text with fonts, which needs a QGuiApplication), on the
// offscreen platform, and a broken invariant reported as a crash so that
// libFuzzer keeps the input.

inline void fuzzMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Junk input makes Qt warn at every turn; printing that would slow the
    // run to a crawl. A fatal message still ends it.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::abort();
    }
}

inline void startFuzzApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(fuzzMessageHandler);
    // libFuzzer's own options must not reach Qt, which would take some of
    // them for its own: the application gets the program name only.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Never destroyed: libFuzzer ends the process with exit(), and an
    // application object must not die among the static destructors.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    Q_UNUSED(app);
}

// A broken invariant: printed, then a crash libFuzzer records with its input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "FUZZ_CHECK failed: %s (%s:%d)\n", #condition, __FILE__,          \
                         __LINE__);                                                                \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
