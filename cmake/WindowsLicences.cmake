# The licences that ship beside the Windows program, in LICENSES/: our own notes (`notes`: which
# libraries are in the program or beside it and where their source is), Qt's licence texts from
# the Qt in use (`qt_dir`), the compiler runtime's and the print font's.
function(quillmere_install_windows_licences notes qt_dir)
    install(FILES "${notes}" DESTINATION LICENSES)
    install(DIRECTORY "${qt_dir}/LICENSES/" DESTINATION LICENSES/Qt)
    install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright
        DESTINATION LICENSES RENAME mingw-w64-gcc-copyright.txt)
    install(FILES /usr/share/doc/mingw-w64-common/copyright
        DESTINATION LICENSES RENAME mingw-w64-copyright.txt)
    install(FILES /usr/share/doc/fonts-wqy-microhei/copyright
        DESTINATION LICENSES RENAME wqy-microhei-copyright.txt)
endfunction()
