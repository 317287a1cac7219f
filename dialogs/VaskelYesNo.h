// The yes/no question: the caller sets the question and acts only on Yes.
#pragma once

#include <QDialog>
#include <QLabel>

namespace vaskel {

class HoverButtons;
class PaintBox;

class TfrmYesNo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmYesNo(QWidget* parent = nullptr);

    QLabel* imgBackground;
    QLabel* lblQuestion;
    PaintBox* pbYes;
    PaintBox* pbNo;
    HoverButtons* buttons;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pbYesClick();
    void pbNoClick();
};

// Asks the question and returns true only for Yes.
bool AskYesNo(const QString& question, QWidget* parent = nullptr);

}  // namespace vaskel
