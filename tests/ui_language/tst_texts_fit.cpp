#include "AddWordFrmU.h"
#include "ChangeLangFrmU.h"
#include "kvFormControls.h"
#include "kvHeaderPanel.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvLgEdConfig.h"
#include "kvListBox.h"
#include "kvProgram.h"
#include "kvReplaceDialog.h"
#include "kvScriptedPlatform.h"
#include "kvUpDown.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

namespace {

// The controls a user sees in a window: labels, buttons, boxes, the lists; not the parts that Qt builds
// inside a control (a combo box's own line edit, a spinner's arrows, a list's scroll bar).
QList<QWidget*> visibleControls(QWidget& window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != &window)
            continue;
        const bool control = qobject_cast<QLabel*>(widget) || qobject_cast<QPushButton*>(widget) ||
                             qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                             qobject_cast<TkvListBox*>(widget) || qobject_cast<TkvUpDown*>(widget);
        bool inside = false;
        for (QWidget* p = widget->parentWidget(); p && p != &window; p = p->parentWidget())
            inside = inside || qobject_cast<QComboBox*>(p) || qobject_cast<TkvUpDown*>(p) ||
                     qobject_cast<TkvListBox*>(p);
        if (control && !inside)
            controls.append(widget);
    }
    return controls;
}

QRect inWindow(const QWidget* widget) {
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

QString describe(const QWidget* widget) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QPushButton*>(widget))
        text = button->text();
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
        .arg(QLatin1String(widget->metaObject()->className()), text)
        .arg(inWindow(widget).x())
        .arg(inWindow(widget).y())
        .arg(widget->width())
        .arg(widget->height());
}

} // namespace

// Every text of the windows fits its control, and no two controls overlap, in each shipped interface
// language. CTest runs this at the scale factors 1 and 2 (QT_SCALE_FACTOR).
class TestTextsFit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windows_data();
    void windows();

private:
    void verifyFits(QWidget& window);
    void verifyNoOverlap(QWidget& window);

    TkvScriptedPlatform* platform = nullptr;
    TkvLangEdtMnFrm* window = nullptr;
    TAddWordFrm* addWordDialog = nullptr;
    TChangeLangFrm* dialog = nullptr;
};

void TestTextsFit::init() {
    platform = new TkvScriptedPlatform;
    window = new TkvLangEdtMnFrm(*platform);
    addWordDialog = AttachAddWordDialog(*window, *platform);
}

void TestTextsFit::cleanup() {
    delete dialog;
    dialog = nullptr;
    delete window;
    delete platform;
}

void TestTextsFit::verifyFits(QWidget& shown) {
    for (QWidget* control : visibleControls(shown)) {
        if (const auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty()) {
            // A label that names a box shows its mnemonic underlined, without the "&".
            const QString shown = label->buddy() ? WithoutMnemonic(label->text()) : label->text();
            const QSize text = label->fontMetrics().size(Qt::TextSingleLine, shown);
            QVERIFY2(text.width() <= label->contentsRect().width() && text.height() <= label->height(),
                     qPrintable(describe(label)));
        } else if (const auto* button = qobject_cast<QPushButton*>(control)) {
            // The size Qt's style asks for the text, its margins and the frame.
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(describe(button)));
            QVERIFY2(button->fontMetrics().height() <= button->height(), qPrintable(describe(button)));
        }
    }
}

void TestTextsFit::verifyNoOverlap(QWidget& shown) {
    const QList<QWidget*> controls = visibleControls(shown);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                continue;
            QVERIFY2(
                !inWindow(controls[i]).intersects(inWindow(controls[j])),
                qPrintable(describe(controls[i]) + QStringLiteral(" overlaps ") + describe(controls[j])));
        }
    }
}

void TestTextsFit::windows_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("file1"); // the File menu's caption, to know the language was applied
    QTest::newRow("English") << "Default.kvlg"
                             << "&File";
    QTest::newRow("German") << "German.kvlg"
                            << "&Datei";
    QTest::newRow("Russian") << "Russian.kvlg" << QString::fromUtf8("&Файл");
    QTest::newRow("Japanese") << "Japanese.kvlg" << QString::fromUtf8("ファイル(&F)");
}

void TestTextsFit::windows() {
    QFETCH(QString, file);
    QFETCH(QString, file1);
    dialog = new TChangeLangFrm(*window, *platform, QStringLiteral(KVLG_LANGUAGES_DIR "/"),
                                TkvLgEdConfig{0, QStringLiteral(KVLG_LANGUAGES_DIR "/") + file, {}});
    QCOMPARE(window->File1->text(), file1);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->statusBar()->showMessage(window->Text(TkvText::ImportReport).arg(1000000).arg(1000000));
    window->Header->GUIDEdt->setText(QStringLiteral("{DDDDDDDD-DDDD-DDDD-DDDD-DDDDDDDDDDDD}"));
    QCoreApplication::processEvents();
    verifyFits(*window);
    verifyNoOverlap(*window);
    // The status bar is part of the layout: it never covers a control (its own figures aside).
    for (QWidget* control : visibleControls(*window)) {
        if (!window->statusBar()->isAncestorOf(control))
            QVERIFY2(!inWindow(control).intersects(inWindow(window->statusBar())),
                     qPrintable(describe(control)));
    }
    // The whole GUID is in view, inside the box's frame and margins.
    const QLineEdit* guid = window->Header->GUIDEdt;
    QVERIFY2(guid->fontMetrics().horizontalAdvance(guid->text()) + 8 <= guid->width(),
             qPrintable(describe(guid)));

    for (QDialog* shownDialog : {static_cast<QDialog*>(addWordDialog), static_cast<QDialog*>(dialog),
                                 static_cast<QDialog*>(window->ReplaceDlg)}) {
        shownDialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(shownDialog));
        verifyFits(*shownDialog);
        verifyNoOverlap(*shownDialog);
        shownDialog->hide();
    }
}

QTEST_MAIN(TestTextsFit)
#include "tst_texts_fit.moc"
