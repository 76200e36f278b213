#pragma once

#include "platform/HttpClient.h"

#include <QString>

#include <functional>

// Far above any real list: a longer answer is no list and is not read on.
inline constexpr qint64 MaksRozmiarListyRefundacji = qint64(256) * 1024 * 1024;
// The longest list at the slowest line a practice has (256 MB at 2 Mbit/s
// takes some 18 minutes); the user can cancel sooner.
inline constexpr int LimitCzasuListyRefundacjiMs = 30 * 60 * 1000;

// Downloads the reimbursed-drug list after asking, retrying while the user
// wants. The file on disk is replaced only by a complete download. True when
// a new file was stored. poZgodzie runs once the user has agreed, before the
// first request (the window shows its progress bar there). An answer longer
// than maksRozmiar is not read on, and a download cancelled through the
// client is not tried again: the user is told, and not asked to retry. One
// that takes longer than limitCzasuMs is given up, saying so.
bool PobierzListeRefundacji(const QString& adres, const QString& sciezka, HttpClient& klient,
                            const std::function<void()>& poZgodzie = {},
                            qint64 maksRozmiar = MaksRozmiarListyRefundacji,
                            int limitCzasuMs = LimitCzasuListyRefundacjiMs);
