// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media/Tone.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>
#include <QtMath>
#include <cmath>

namespace platform {

void PlayTone(int nFrequency, int nMilliseconds) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return;

    // The tone, then 100 ms of silence so that stopping after the drain does not cut it short.
    const int nSamples = format.sampleRate() * nMilliseconds / 1000;
    const int nPad = format.sampleRate() / 10;
    QByteArray data(static_cast<qsizetype>((nSamples + nPad) * 2), '\0');
    auto* p = reinterpret_cast<qint16*>(data.data());
    for (int i = 0; i < nSamples; ++i)
        p[i] = static_cast<qint16>(12000 *
                                   std::sin(2.0 * M_PI * nFrequency * i / format.sampleRate()));

    auto* pSink = new QAudioSink(device, format);
    auto* pBuffer = new QBuffer(pSink);
    pBuffer->setData(data);
    pBuffer->open(QIODevice::ReadOnly);
    QObject::connect(pSink, &QAudioSink::stateChanged, pSink, [pSink](QAudio::State s) {
        if (s == QAudio::IdleState || s == QAudio::StoppedState) {
            QObject::disconnect(pSink, &QAudioSink::stateChanged, nullptr, nullptr);
            pSink->stop();
            pSink->deleteLater();
        }
    });
    pSink->start(pBuffer);
    if (pSink->error() != QAudio::NoError) {
        // No usable device: nothing to play.
        QObject::disconnect(pSink, &QAudioSink::stateChanged, nullptr, nullptr);
        pSink->deleteLater();
    }
}

} // namespace platform
