/*
 * Turns one graph slot's curve into stereo sound and writes that sound to a WAV file. Saving
 * checks the file name before any curve is computed, then encodes the samples and passes them to
 * the file writer.
 */
#include "plot/graph_sound.h"

#include "numbers/numbers.h"
#include "platform/save_file.h"
#include "platform/wave_file.h"
#include "plot/curves.h"

#include <QString>

StereoSound GraphSound(const Work& work, int slot) {
    // The zoom is raised on a copy, as the work is const; a zoom of zero would otherwise be a
    // divisor in MinY and MaxY.
    PlotView view = work.View;
    view.RaiseZoomToFloor();
    return CurveSound(CurveColumns(work, slot), view.MinY(), view.MaxY());
}

void SaveGraphSound(const std::string& path, const Work& work, int slot) {
    const std::string failed = "Звукът не е записан в " + InQuotes(path) + ": ";
    if (!QString::fromStdString(path).endsWith(".wav", Qt::CaseInsensitive))
        throw ESaveFailed(failed + "името трябва да завършва на .wav");
    const StereoSound sound = GraphSound(work, slot);
    try {
        SaveFile(path, WaveFile(sound.samples, StereoSound::Rate, StereoSound::Channels));
    } catch (const ESaveFailed& error) {
        // The saving names a picture; what failed here is the sound.
        throw ESaveFailed(failed + error.Reason(), error.Reason());
    }
}
