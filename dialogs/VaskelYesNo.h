// The yes/no question: the caller sets the question and acts only on Yes.
#pragma once

#include <QDialog>
#include <QLabel>

namespace vaskel {

class HoverButtons;
class PaintBox;

class QuestionWindow : public QDialog {
    Q_OBJECT
public:
    explicit QuestionWindow(QWidget* parent = nullptr);

    QLabel* backgroundPicture;
    QLabel* questionLabel;
    PaintBox* yesButton;
    PaintBox* noButton;
    HoverButtons* buttons;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void yesClicked();
    void noClicked();
};

// Asks the question and returns true only for Yes.
bool AskYesNo(const QString& question, QWidget* parent = nullptr);

}  // namespace vaskel
