/*
 * Opens a library with dlopen and finds its symbols with dlsym. On Windows nothing is opened and
 * the error is always set, so every lookup yields null.
 */
#include "platform/BibliotekaSystemowa.h"

#ifndef Q_OS_WIN
#include <dlfcn.h>
#endif

BibliotekaSystemowa::BibliotekaSystemowa(std::initializer_list<const char*> pliki,
                                         const QString& bladOtwarcia)
{
#ifdef Q_OS_WIN
    Q_UNUSED(pliki);
    m_blad = bladOtwarcia.arg(QStringLiteral("brak na tym systemie"));
#else
    // RTLD_NOW resolves symbols at once, so a missing dependency fails here; dlerror reports the
    // last name tried.
    for (const char* plik : pliki)
        if ((m_uchwyt = dlopen(plik, RTLD_NOW | RTLD_LOCAL)))
            return;
    m_blad = bladOtwarcia.arg(QString::fromLocal8Bit(dlerror()));
#endif
}

void* BibliotekaSystemowa::adres(const char* nazwa) const
{
#ifdef Q_OS_WIN
    Q_UNUSED(nazwa);
    return nullptr;
#else
    return m_uchwyt ? dlsym(m_uchwyt, nazwa) : nullptr;
#endif
}
