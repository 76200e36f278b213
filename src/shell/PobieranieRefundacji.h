#pragma once

#include "platform/HttpClient.h"

#include <QString>

#include <functional>

// Far above any real list: a longer answer is no list and is not read on.
inline constexpr qint64 MaksRozmiarListyRefundacji = qint64(256) * 1024 * 1024;

// Downloads the reimbursed-drug list after asking, retrying while the user
// wants. The file on disk is replaced only by a complete download. True when
// a new file was stored. poZgodzie runs once the user has agreed, before the
// first request (the window shows its progress bar there). An answer longer
// than maksRozmiar is not read on: the user is told, and not asked to retry.
bool PobierzListeRefundacji(const QString& adres, const QString& sciezka, HttpClient& klient,
                            const std::function<void()>& poZgodzie = {},
                            qint64 maksRozmiar = MaksRozmiarListyRefundacji);
