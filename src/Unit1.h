#pragma once

#include "platform/form.h"
#include "ui_Unit1.h"

#include <QString>

// The main window. Its controls, their settings and texts, the topic rows, the introduction and
// the skin are the stored form (Unit1.ui); this class adds the event handlers only.
class TForm1 : public platform::Form, public Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    void FormCreate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Label1Click(QObject *Sender);
    void ListBox1Click(QObject *Sender);
};

extern TForm1 *Form1;

// The product identifier, set when the main window is created.
extern QString SoftId;
