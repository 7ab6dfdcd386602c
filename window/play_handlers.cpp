// The slider playing in the window: "Пусни плъзгача" and "Спри плъзгача" (F5, wherever the focus
// is), its speed and its loop. A play is the program pressing the slider's arrow key once a step,
// so the value, its label and the curves follow as they do for the user; the whole play is one
// undo step, and the choices are kept for the next run and in the lesson.

#include "document/undo_history.h"
#include "platform/message_box.h"
#include "window/form1.h"
#include "window/slider_player.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <string>

namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString SpeedText(int speed) {
    return QString::number(speed) + Text(speed == 1 ? " стъпка в секунда" : " стъпки в секунда");
}

// A menu of exclusive choices.
QAction* Choice(QMenu* menu, QActionGroup* group, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    group->addAction(action);
    return action;
}

} // namespace

void TForm1::CreatePlayMenu() {
    PlayItem = PopupMenu1->addAction(Text("Пусни плъзгача"));
    PlayItem->setShortcut(QKeySequence(Qt::Key_F5));
    PlayItem->setShortcutContext(Qt::WindowShortcut);
    addAction(PlayItem);
    QMenu* speeds = PopupMenu1->addMenu(Text("Скорост на плъзгача"));
    auto* speedGroup = new QActionGroup(speeds);
    for (std::size_t i = 0; i < PlaySpeedItems.size(); ++i)
        PlaySpeedItems[i] = Choice(speeds, speedGroup, SpeedText(OfferedSpeeds[i]));
    QMenu* loops = PopupMenu1->addMenu(Text("Ход на плъзгача"));
    auto* loopGroup = new QActionGroup(loops);
    const char* const loopNames[] = {"напред и назад", "отначало", "веднъж"};
    for (std::size_t i = 0; i < PlayLoopItems.size(); ++i)
        PlayLoopItems[i] = Choice(loops, loopGroup, Text(loopNames[i]));

    player_ = new SliderPlayer(this, *TrackBar1, [this] { return ChosenLetter(); });
    player_->OnStarted = [this] {
        PlayItem->setText(Text("Спри плъзгача"));
        emit PlayChanged();
    };
    player_->OnStopped = [this](const SliderPlace& from, const SliderPlace& to) {
        PlayItem->setText(Text("Пусни плъзгача"));
        history_->NotePlay(from, to);
        UndoItem->setEnabled(history_->CanUndo());
        RedoItem->setEnabled(history_->CanRedo());
        emit PlayChanged();
    };
}

void TForm1::BindPlayMenu() {
    connect(PlayItem, &QAction::triggered, this,
            [this] { RunHandler([this] { PlayItemClick(); }); });
    for (std::size_t i = 0; i < PlaySpeedItems.size(); ++i)
        connect(PlaySpeedItems[i], &QAction::triggered, this,
                [this, i] { RunHandler([this, i] { PlaySpeedItemClick(OfferedSpeeds[i]); }); });
    for (std::size_t i = 0; i < PlayLoopItems.size(); ++i)
        connect(PlayLoopItems[i], &QAction::triggered, this,
                [this, i] { RunHandler([this, i] { PlayLoopItemClick(PlayLoop(i)); }); });
}

void TForm1::PlayItemClick() {
    if (player_->Playing())
        player_->Stop();
    else
        player_->Start(PlayChoice);
}

void TForm1::PlaySpeedItemClick(int speed) {
    SliderPlay chosen = PlayChoice;
    chosen.Speed = speed;
    ChangePlay(chosen);
}

void TForm1::PlayLoopItemClick(PlayLoop loop) {
    SliderPlay chosen = PlayChoice;
    chosen.Loop = loop;
    ChangePlay(chosen);
}

// A choice in the menu: kept for the next run, and taken by a play under way.
void TForm1::ChangePlay(const SliderPlay& chosen) {
    KeepSliderPlayChoice(PlayChoice, chosen);
    PlayChoice = chosen;
    player_->Change(PlayChoice);
    ShowPlayItems();
    ShowLessonTitle();
}

void TForm1::StopPlay() {
    player_->Stop();
}

bool TForm1::SliderPlaying() const {
    return player_->Playing();
}

// A lesson's speed that the menu does not offer leaves no speed checked.
void TForm1::ShowPlayItems() {
    for (std::size_t i = 0; i < PlaySpeedItems.size(); ++i)
        PlaySpeedItems[i]->setChecked(OfferedSpeeds[i] == PlayChoice.Speed);
    PlayLoopItems.at(std::size_t(PlayChoice.Loop))->setChecked(true);
}
