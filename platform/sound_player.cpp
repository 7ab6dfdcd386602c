#include "platform/sound_player.h"

#include "numbers/numbers.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace {

constexpr const char* NotPlayed = "Звукът не е пуснат: ";

QAudioDevice OutputDevice() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        throw ESoundFailed(std::string(NotPlayed) + "компютърът няма устройство за звук");
    return device;
}

[[noreturn]] void Refused(const QAudioDevice& device) {
    throw ESoundFailed(NotPlayed + ("устройството за звук " +
                                    InQuotes(device.description().toStdString()) + " не го прие"));
}

} // namespace

SoundPlayer::SoundPlayer(std::function<void()> changed) : changed_(std::move(changed)) {}

// Goes quietly: whoever listens to changes may be going too.
SoundPlayer::~SoundPlayer() {
    if (!sink_) return;
    sink_->disconnect();
    sink_->stop();
}

void SoundPlayer::Play(std::span<const std::int16_t> samples, int rate, int channels) {
    Stop();
    const QAudioDevice device = OutputDevice();
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) Refused(device);
    auto sink = std::make_unique<QAudioSink>(device, format);
    // The sink owns the samples it reads: they go with it.
    auto* buffer = new QBuffer(sink.get());
    buffer->setData(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size_bytes()));
    buffer->open(QIODevice::ReadOnly);
    // The end of the samples leaves the sink idle; a device that goes away stops it.
    QObject::connect(sink.get(), &QAudioSink::stateChanged, sink.get(),
                     [this](QAudio::State state) {
                         if (state == QAudio::IdleState || state == QAudio::StoppedState) Stopped();
                     });
    sink->start(buffer);
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) Refused(device);
    sink_ = std::move(sink);
    changed_();
}

void SoundPlayer::Stop() {
    if (!sink_) return;
    sink_->disconnect();
    sink_->stop();
    sink_.reset();
    changed_();
}

// Called from the sink's own signal, which may not delete the sink that sends it: it goes once
// the signal has returned.
void SoundPlayer::Stopped() {
    if (!sink_) return;
    sink_->disconnect();
    sink_->stop();
    sink_.release()->deleteLater();
    changed_();
}
