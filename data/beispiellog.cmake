# The sample log of the page "Log Auswertung": the example mash brewed by the dry run
# through the kettle model on a scratch installation, the brewer taking his time at each
# call; its brew log becomes "log\Test-Log.log" of the installation.
file(REMOVE_RECURSE "${ARBEIT}")
file(MAKE_DIRECTORY "${ARBEIT}/Setup" "${ARBEIT}/Temperatur")
file(COPY_FILE "${DATEN}/Setup/Standard_Setup.txt" "${ARBEIT}/Setup/Setup.txt")
file(COPY_FILE "${DATEN}/Setup/settings.txt" "${ARBEIT}/Setup/settings.txt")
execute_process(
  COMMAND "${SIM}" --verzeichnis "${ARBEIT}" --rezept "${DATEN}/Rezepte/Pils.rzt" --kessel start=18
          --start-datum "14.03.2026 09:00:00" --aktion 0:start --brauer "120:ok,300:ok,60:ok"
  OUTPUT_FILE "${ARBEIT}/spur.jsonl"
  ERROR_VARIABLE fehler
  RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "Der Probelauf für das Beispiel-Log schlug fehl (${ergebnis}): ${fehler}")
endif()
file(GLOB logs "${ARBEIT}/log/log_Pils_*.log")
list(LENGTH logs anzahl)
if(NOT anzahl EQUAL 1)
  message(FATAL_ERROR "Der Probelauf schrieb ${anzahl} Brau-Logs statt eines: ${logs}")
endif()
file(COPY_FILE "${logs}" "${ZIEL}")
file(REMOVE_RECURSE "${ARBEIT}")
