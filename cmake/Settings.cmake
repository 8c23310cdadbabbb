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

# The stored text of topic `n` (1 to 39): its file name under content/topics/, topic_NN.txt.
function(quillmere_topic_file_name out n)
    if(n LESS 10)
        set(${out} "topic_0${n}.txt" PARENT_SCOPE)
    else()
        set(${out} "topic_${n}.txt" PARENT_SCOPE)
    endif()
endfunction()
