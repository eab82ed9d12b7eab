#pragma once

#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

// A notification that carries only its sender.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// The common base of the library's controls: stored values for the host application, no behaviour.
class TCustomKVControl : public QWidget {
    Q_OBJECT

public:
    explicit TCustomKVControl(QWidget* parent = nullptr);

    quint32 CommandID = 0;      // a command of the host application
    quint32 LanguageID = 0;     // the word ID of the control's text in a language
    quint32 HintLanguageID = 0; // the word ID of the control's hint in a language
    QString Str;                // a free string
};

// A control that owns a timer (stopped, 100 ms) and runs DoTimer on each tick.
class TCustomTimerControl : public TCustomKVControl {
    Q_OBJECT

public:
    explicit TCustomTimerControl(QWidget* parent = nullptr);

    int GetTimerInterval() const { return FTimer.interval(); }
    void SetTimerInterval(int milliseconds);
    void SetTimerEnabled(bool enabled);
    bool TimerEnabled() const { return FTimer.isActive(); }

    TNotifyEvent OnTimer;

protected:
    virtual void DoTimer();

private:
    void TimerTick() { DoTimer(); }

    QTimer FTimer;
};

// True when the picture exists and holds a graphic that is not empty.
bool PictureHasGraphic(const QPixmap* picture);
