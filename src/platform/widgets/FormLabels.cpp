/*
 * Finds every QFormLayout under the page, takes the widest size hint among their label widgets,
 * and gives each of those labels that width as its minimum. Rows without a label widget are
 * skipped.
 */
#include "platform/widgets/FormLabels.h"

#include <QFormLayout>
#include <QLayoutItem>
#include <QWidget>

void alignFormLabels(QWidget* page)
{
    QList<QWidget*> labels;
    int width = 0;
    for (QFormLayout* form : page->findChildren<QFormLayout*>()) {
        for (int i = 0; i < form->rowCount(); ++i) {
            QLayoutItem* item = form->itemAt(i, QFormLayout::LabelRole);
            if (item && item->widget()) {
                labels.append(item->widget());
                width = qMax(width, item->widget()->sizeHint().width());
            }
        }
    }
    // Runs only after the scan, so every label gets the final maximum. Rows added after the call
    // are not adjusted.
    for (QWidget* label : labels)
        label->setMinimumWidth(width);
}
