# The application id (reverse DNS): the name of the desktop entry, metadata and icons, and the id
# the window announces to Wayland compositors, which find its entry and icon by it.
set(QUILLMERE_APP_ID "org.oskavel.Quillmere")

# The maker's settings: where the About page, the update button and the donation label point.
# The defaults lie under the reserved .example domain, so a default build never names a real site.
set(QUILLMERE_SITE_NAME "Oskavel软件" CACHE STRING "The maker's site name, shown on the About page")
set(QUILLMERE_SITE_HOST "www.oskavel.example" CACHE STRING "The maker's web host, shown on the About page")
set(QUILLMERE_UPDATE_SITE_URL "http://www.oskavel.example" CACHE STRING
    "The maker's web site root for the update page: http:// and a host, no path, no trailing slash")
set(QUILLMERE_DONATE_URL "https://pay.oskavel.example/donate/quillmere/" CACHE STRING
    "The maker's donation page: an https:// address whose path ends in /")
set(QUILLMERE_PACKAGE_MAINTAINER "Oskavel <packages@oskavel.example>" CACHE STRING
    "Who answers for the packages: a name and an e-mail address in angle brackets")

set(_host "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*(:[0-9]+)?")
if(NOT QUILLMERE_UPDATE_SITE_URL MATCHES "^http://${_host}$")
    message(FATAL_ERROR "QUILLMERE_UPDATE_SITE_URL must be \"http://\" and a host, with no path "
        "and no trailing slash (for example http://www.oskavel.example); got \"${QUILLMERE_UPDATE_SITE_URL}\"")
endif()
if(NOT QUILLMERE_DONATE_URL MATCHES "^https://${_host}/([A-Za-z0-9._~!$&'()*+,;=:@%-]+/)*$")
    message(FATAL_ERROR "QUILLMERE_DONATE_URL must be an \"https://\" address whose path ends in "
        "\"/\" (for example https://pay.oskavel.example/donate/); got \"${QUILLMERE_DONATE_URL}\"")
endif()
if(NOT QUILLMERE_SITE_HOST MATCHES "^${_host}$")
    message(FATAL_ERROR "QUILLMERE_SITE_HOST must be a host name; got \"${QUILLMERE_SITE_HOST}\"")
endif()
if(QUILLMERE_SITE_NAME MATCHES "[<>&\"\\\\]" OR QUILLMERE_SITE_NAME STREQUAL "")
    message(FATAL_ERROR "QUILLMERE_SITE_NAME must be a plain, non-empty name without <, >, &, \" or \\")
endif()
if(NOT QUILLMERE_PACKAGE_MAINTAINER MATCHES "^[^<>@\n]*[^<>@ \n] <[^<>@ \n]+@${_host}>$")
    message(FATAL_ERROR "QUILLMERE_PACKAGE_MAINTAINER must be a name and an address in angle "
        "brackets (for example \"Oskavel <packages@oskavel.example>\"); got \"${QUILLMERE_PACKAGE_MAINTAINER}\"")
endif()

# Escapes a setting for a file in XML (the stored form, the AppStream metadata).
function(quillmere_xml_escape out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The stored text of topic n (1 to 39) is content/topics/ and this name, n written as printf's
# "%02d" writes it. The one place that says so: CMake takes it through quillmere_topic_file_name(),
# the C++ tests as the definition QUILLMERE_TOPIC_FILE_PATTERN and the scripts as the environment
# variable of that name, both given to them in tests/.
set(QUILLMERE_TOPIC_FILE_PATTERN "topic_%02d.txt")
function(quillmere_topic_file_name out n)
    if(NOT QUILLMERE_TOPIC_FILE_PATTERN MATCHES "%0([1-9])d")
        message(FATAL_ERROR "QUILLMERE_TOPIC_FILE_PATTERN must hold one %0Nd; got "
            "\"${QUILLMERE_TOPIC_FILE_PATTERN}\"")
    endif()
    set(width ${CMAKE_MATCH_1})
    string(LENGTH "${n}" length)
    while(length LESS width)
        string(PREPEND n "0")
        math(EXPR length "${length} + 1")
    endwhile()
    string(REPLACE "%0${width}d" "${n}" name "${QUILLMERE_TOPIC_FILE_PATTERN}")
    set(${out} "${name}" PARENT_SCOPE)
endfunction()
