/*
 * Both get overloads go through run. run hands the transfer to the network module's http function,
 * or fails at once with noModule when the module offers none. The module sets m_przerwij for as
 * long as the transfer runs, and cancel() calls it.
 */
#include "platform/HttpClient.h"

#include "platform/ModulSieci.h"

HttpClient::Result HttpClient::get(const QUrl& url)
{
    return run(url, nullptr);
}

HttpClient::Result HttpClient::get(const QUrl& url, QIODevice& target)
{
    return run(url, &target);
}

HttpClient::Result HttpClient::run(const QUrl& url, QIODevice* target)
{
    Result result;
    const ModulSieci::Funkcje& siec = ModulSieci::funkcje();
    if (!siec.http) {
        result.error = siec.blad;
        result.noModule = true;
        return result;
    }
    siec.http(*this, url, target, result, m_przerwij);
    // Cleared after the transfer, so a later cancel() with nothing under way does nothing.
    m_przerwij = nullptr;
    return result;
}

void HttpClient::cancel()
{
    if (m_przerwij)
        m_przerwij();
}
