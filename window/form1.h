#pragma once
// The main window: every control under the name the program knows it by, and the binding of
// their events to the handler methods. The handler bodies live in their own files of window/; the
// work they edit is WindowWork (window/window_plot.h).

#include "formula/calc_express.h"
#include "platform/color_dialog.h"
#include "platform/controls.h"

#include "document/slider_play.h"
#include "plot/work.h"

#include <QPoint>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class SoundPlayer;
class KeptWork;
class SliderPlayer;
class LessonDocument;
class UndoHistory;
struct DisplayRequest;
struct Lesson;
struct StoredPart;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Sets the global Form1 to the new window before anything else, then creates the controls,
    // binds their events and runs FormCreate.
    TForm1();
    ~TForm1() override;

    // The window's outer size (frame and caption included, as the window system reports it).
    int Width() const;
    int Height() const;

    // The controls; the window owns them (Qt parent ownership).
    // The column of controls left of the plot area; it scrolls where the window is too short.
    QScrollArea* ControlColumn;
    QFrame* Panel1;
    QLabel* Label10;
    QPushButton* Button3;
    QPushButton* Button7;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button4;
    QPushButton* Button8;
    QCheckBox* CheckBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLineEdit* Edit1;
    QLabel* Label1;
    QComboBox* ComboBox2;
    TShape* Shape1;
    QCheckBox* CheckBox2;
    QLabel* Label2;
    QLineEdit* Edit2;
    QPushButton* Button9;
    QComboBox* ComboBox1;
    QLabel* Label3;
    QLineEdit* Edit3;
    QLabel* Label6;
    QLabel* Label4;
    QLineEdit* Edit5;
    QLabel* Label5;
    QLineEdit* Edit4;
    QLabel* Label9;
    QPushButton* Button2;
    TTrackBar* TrackBar1;
    QLabel* Label7;
    QLabel* Label8;
    QPushButton* Button1;
    QPushButton* Button10;
    TPaintBox* rav;
    TCalcExpress Calc;
    TColorDialog ColorDialog1;
    // The plot area's context menu; its items' shortcuts work anywhere in the window.
    QMenu* PopupMenu1;
    QAction* NewItem;
    QAction* OpenItem;
    QAction* SaveItem;
    QAction* SaveAsItem;
    // The work last kept unsaved, first of the files used last; hidden while none is kept.
    QAction* KeptWorkItem;
    // The files used last, by name; an item without a file is hidden.
    std::array<QAction*, 5> RecentItems;
    QAction* UndoItem;
    QAction* RedoItem;
    // "Оформление": how curves and the plane are drawn (the work's display options).
    QMenu* DisplayMenu;
    std::array<QAction*, 3> LineWidthItems; // thin, medium, thick
    QAction* DashesItem;
    QAction* GridItem;
    QAction* WhereDefinedItem;
    QAction* PointsItem;
    QAction* SavePictureItem;
    QAction* CopyPictureItem;
    QAction* PrintItem;
    QAction* GuideItem;
    // The view's items: the start-up view back, and the point under the pointer where the menu
    // opened (ContextPoint, in the plot area's pixels) copied as the readout shows it.
    QAction* StartViewItem;
    QAction* CopyCoordinatesItem;
    QPoint ContextPoint;
    // The selected graph heard: "Чуй графиката" plays it, or stops it while it plays.
    QAction* SoundItem;
    // Esc stops the sound. Not in the menu, and without its key while nothing plays, so that Esc
    // reaches the controls then.
    QAction* StopSoundItem;
    // The slider playing by itself: "Пусни плъзгача" (or "Спри плъзгача" while it plays), and the
    // choices of its speed and of its loop.
    QAction* PlayItem;
    std::array<QAction*, std::size(OfferedSpeeds)> PlaySpeedItems;
    std::array<QAction*, 3> PlayLoopItems; // bounce, repeat, once
    // The speed and loop the window plays with, as chosen or as the lesson holds them.
    SliderPlay PlayChoice;

    // The window's own events.
    void FormCreate();
    void FormResize();
    void FormPaint();
    void FormMouseWheelUp();
    void FormMouseWheelDown();

    // Navigation and readout.
    void ravMouseDown(Qt::MouseButton Button, int X, int Y);
    void ravMouseMove(int X, int Y);
    void ravMouseUp(Qt::MouseButton Button, int X, int Y);
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7MouseDown(Qt::MouseButton Button);
    void Button8Click();

    // Graph slots and display options.
    void Button1Click();
    void CheckBox1Change();
    void CheckBox1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void Edit1Change();
    void Edit1KeyPress(char32_t& Key);
    void Edit2KeyPress(char32_t& Key);
    void ComboBox2Change();
    void ComboBox2KeyPress(char32_t& Key);
    void Shape1MouseDown(Qt::MouseButton Button, int X, int Y);
    void Button9Click();
    void Button10Click();

    // Parameters and slider.
    void ComboBox1Change();
    void ComboBox1KeyPress(char32_t& Key);
    void Edit3Change();
    void Edit3KeyPress(char32_t& Key);
    void Edit4Change();
    void Edit4KeyPress(char32_t& Key);
    void Edit5Change();
    void Edit5KeyPress(char32_t& Key);
    void Button2Click();
    void TrackBar1Change();

    // The picture out of the window: the context menu and its items.
    void ravContextClick(int X, int Y);
    void SavePictureItemClick();
    void CopyPictureItemClick();
    void PrintItemClick();
    // Opens the guide in the desktop's browser (window/guide.cpp).
    void GuideItemClick();
    // The view's items (window/navigation_handlers.cpp).
    void StartViewItemClick();
    void CopyCoordinatesItemClick();
    // The selected graph's curve across the view as sound (window/sound_handlers.cpp).
    void SoundItemClick();
    void StopSoundItemClick();
    bool SoundPlaying() const;
    // The slider's play (window/play_handlers.cpp).
    void PlayItemClick();
    void PlaySpeedItemClick(int speed);
    void PlayLoopItemClick(PlayLoop loop);
    void ChangePlay(const SliderPlay& chosen);
    // Ends a play where it stands: the user took over the slider or what it drives.
    void StopPlay();
    bool SliderPlaying() const;
    // For tests: the player, to drive its clock.
    SliderPlayer& Player() { return *player_; }
    // The speed and loop items checked as PlayChoice stands.
    void ShowPlayItems();

    // Lesson files: the menu's items, a file named on the command line or dropped on the window.
    void NewItemClick();
    void OpenItemClick();
    void SaveItemClick();
    void SaveAsItemClick();
    void RecentItemClick(int index);
    // Opens the work last kept unsaved, as unsaved work (window/kept_work_handlers.cpp).
    void KeptWorkItemClick();
    // Keeps work never saved, where it changed since it was kept last.
    void KeepUnsavedWork();
    // Undo and redo of stored changes, each with one redraw.
    void UndoItemClick();
    void RedoItemClick();
    // Shows the lesson of the file at path, with the display options of the command line over its
    // own; a file that is not a lesson changes nothing and throws ELessonFile.
    void OpenLesson(const std::string& path);
    void OpenLesson(const std::string& path, const DisplayRequest& request);
    // The display options: a choice in the menu is drawn and kept for the next run; the command
    // line's are drawn, not kept.
    void LineWidthItemClick(DisplayOptions::Width width);
    void DashesItemClick();
    void GridItemClick();
    void WhereDefinedItemClick();
    void PointsItemClick();
    void ShowDisplayRequest(const DisplayRequest& request);
    // After every redraw: a stored change becomes an undo step, and the title names the open
    // lesson file and marks unsaved changes (without one it is the program's name).
    void WorkRedrawn();
    // The slot the graph editor shows (1 to 4), and the letter of the parameter the slider moves.
    int ChosenSlot() const;
    char ChosenLetter() const;
    // The work the window started with ("Нов" returns to it).
    Work StartingWork;

signals:
    // After every redraw of the plot area, for those who follow what it shows.
    void PlotRedrawn();
    // When the slider starts or stops playing.
    void PlayChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Creates every control with its position, size, caption, font, initial state and tab order.
    void CreateControls();
    // Creates the scroll area of the control column and returns the widget the controls sit on.
    QWidget* CreateControlColumn();
    // Fits the column to the client area's height, with its scroll bar where it needs one.
    void ArrangeColumn();
    // Creates the plot area's context menu and its items.
    void CreatePopupMenu();
    // Links the controls into the tab order of the form.
    void ChainTabOrder();
    // Gives the window its outer size once the platform reports the frame around it.
    void FitOuterSize();
    void FitOnScreen();
    bool outerSizeFitted_ = false;
    // Lesson files: whether the window may leave the lesson it shows (asking about unsaved
    // changes), saving it, and filling the menu's list of files used last.
    bool MayLeaveLesson();
    bool SaveLessonAs();
    void SaveLessonTo(const std::string& path);
    // Saves into the open file, asking first when it was changed elsewhere; false when not saved.
    bool SaveOpenLesson();
    void FillRecentItems();
    void ShowLessonTitle();
    // The display items checked as the work's options stand.
    void ShowDisplayItems();
    void ChangeDisplay(const DisplayOptions& options);
    // Shows a lesson from a file or "Нов": the undo history starts again.
    void StartLesson(const Lesson& lesson);
    void ShowStepsFile(const std::string& file);
    void ShowKeptWorkItem();
    std::unique_ptr<LessonDocument> lesson_;
    std::unique_ptr<UndoHistory> history_;
    std::unique_ptr<KeptWork> keptWork_;
    // Starts keeping unsaved work every KeptWork::IntervalMs.
    void StartKeepingWork();
    // The lesson as the window would start anew, with the display options kept.
    Lesson StartingLessonShown() const;
    // The undo history's part of what the window shows, with its file.
    StoredPart PartShown() const;
    // Plays the sound of a graph; made when the first one is heard.
    std::unique_ptr<SoundPlayer> sound_;
    // Moves the slider while it plays; a child of the window.
    SliderPlayer* player_ = nullptr;
    void CreatePlayMenu();
    void BindPlayMenu();
    // Connects the controls' events (and the wheel over the whole window) to the handlers.
    void BindEvents();
    void BindMenu();
};

// The one window; set before its construction starts.
extern TForm1* Form1;
