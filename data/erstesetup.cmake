# A new installation starts with the factory settings; settings already there stay.
if(NOT EXISTS "${ZIEL}/Setup/Setup.txt")
  file(COPY_FILE "${ZIEL}/Setup/Standard_Setup.txt" "${ZIEL}/Setup/Setup.txt")
endif()
