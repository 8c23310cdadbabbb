#include "topics/topicstore.h"

#include "platform/resourcestream.h"
#include "topics/displaytext.h"

namespace topics {

QString topicResourceName(int number)
{
    return QStringLiteral("Resource_") + QString::number(number);
}

QString LoadTopicText(int number)
{
    const platform::ResourceStream stream(topicResourceName(number));
    return displayTextFromBytes(stream.bytes());
}

} // namespace topics
