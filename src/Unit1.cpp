#include "Unit1.h"

#include "platform/application.h"
#include "platform/shell.h"
#include "quillmere_settings.h"
#include "topics/topicstore.h"

TForm1 *Form1 = nullptr;
QString SoftId;

TForm1::TForm1(QWidget *parent) : platform::Form(parent)
{
    setupUi(this);
    applyStoredSettings();

    // The stored event bindings.
    platform::bindEvent(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    platform::bindEvent(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    platform::bindEvent(Label1, &platform::Label::clicked, this, &TForm1::Label1Click);
    platform::bindEvent(ListBox1, &QListWidget::currentRowChanged, this, &TForm1::ListBox1Click);

    platform::invokeHandler([this] { FormCreate(this); });
}

void TForm1::FormCreate(QObject * /*Sender*/)
{
    SoftId = QStringLiteral("quillmere");
    setWindowTitle(QStringLiteral("Quillmere") + Edit_SoftVer->text());
}

void TForm1::Button1Click(QObject * /*Sender*/)
{
    close();
}

void TForm1::Button2Click(QObject * /*Sender*/)
{
    const QString address = QStringLiteral(QUILLMERE_UPDATE_SITE_URL) + QStringLiteral("/?qq=") +
                            SoftId + Edit_SoftVer->text();
    platform::ShellExecute(this, address);
}

void TForm1::Label1Click(QObject * /*Sender*/)
{
    platform::ShellExecute(this, QStringLiteral(QUILLMERE_DONATE_URL));
}

void TForm1::ListBox1Click(QObject * /*Sender*/)
{
    // Row i shows topic i + 1; with no row selected this asks for topic 0, which has no text.
    const QString text = topics::LoadTopicText(ListBox1->currentRow() + 1);
    Memo1->setPlainText(text);
}
