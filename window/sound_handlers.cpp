// The selected graph heard: its curve across the view, played on the computer's sound device while
// the window stays in use.

#include "platform/sound_player.h"
#include "plot/graph_sound.h"
#include "window/form1.h"
#include "window/window_plot.h"

#include <QAction>
#include <QComboBox>

// The slot the window edits is heard as its last redraw drew the view, hidden or not: the user
// chose it in the list.
void TForm1::SoundItemClick() {
    if (SoundPlaying()) return sound_->Stop();
    if (!sound_)
        sound_ = std::make_unique<SoundPlayer>([this] {
            StopSoundItem->setShortcut(SoundPlaying() ? QKeySequence(Qt::Key_Escape)
                                                      : QKeySequence());
        });
    const StereoSound sound = GraphSound(WindowWork, ChosenSlot());
    sound_->Play(sound.samples, StereoSound::Rate, StereoSound::Channels);
}

void TForm1::StopSoundItemClick() {
    if (sound_) sound_->Stop();
}

bool TForm1::SoundPlaying() const {
    return sound_ && sound_->Playing();
}
