# cmake -DTOPICS=<topics.txt> -DOUT=<folder> -P HelpPages.cmake: writes the help folder the
# program opens its help from: one HTML page per "page" line of the topics file with a section per
# "topic" line under it, the index (the first page) with the contents of every other page, and
# contexthelp.map, which gives each topic's help key its page and section ("key<TAB>page#anchor").
#
# Topics file: '#' starts a comment line; fields are separated by one TAB.
#   page<TAB>file.htm<TAB>Title
#   topic<TAB>help key<TAB>Title<TAB>Text
# A section's anchor is its key without the leading "class ", every character but letters, digits,
# '.', '_' and '-' made '-'. Texts are plain text (no ';', which CMake lists cannot hold).
cmake_minimum_required(VERSION 3.20)
if(NOT TOPICS OR NOT OUT)
  message(FATAL_ERROR "HelpPages.cmake needs TOPICS and OUT")
endif()

function(html_escape out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(STRINGS "${TOPICS}" lines ENCODING UTF-8)
set(pages)
set(page)
set(map "")
set(keys)
foreach(line IN LISTS lines)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(REPLACE "\t" ";" fields "${line}")
  list(LENGTH fields count)
  list(GET fields 0 kind)
  if(kind STREQUAL "page" AND count EQUAL 3)
    list(GET fields 1 page)
    list(GET fields 2 title)
    if(page IN_LIST pages)
      message(FATAL_ERROR "${TOPICS}: page ${page} given twice")
    endif()
    list(APPEND pages ${page})
    html_escape(title "${title}")
    set(title_${page} "${title}")
    set(body_${page} "")
    set(contents_${page} "")
  elseif(kind STREQUAL "topic" AND count EQUAL 4 AND page)
    list(GET fields 1 key)
    list(GET fields 2 title)
    list(GET fields 3 text)
    if(key IN_LIST keys)
      message(FATAL_ERROR "${TOPICS}: key ${key} given twice")
    endif()
    list(APPEND keys "${key}")
    string(REGEX REPLACE "^class " "" anchor "${key}")
    string(REGEX REPLACE "[^A-Za-z0-9._-]" "-" anchor "${anchor}")
    html_escape(title "${title}")
    html_escape(text "${text}")
    string(APPEND body_${page} "<h2 id=\"${anchor}\">${title}</h2>\n<p>${text}</p>\n")
    string(APPEND contents_${page} "<li><a href=\"${page}#${anchor}\">${title}</a></li>\n")
    string(APPEND map "${key}\t${page}#${anchor}\n")
  else()
    message(FATAL_ERROR "${TOPICS}: a line that is no page or topic line: ${line}")
  endif()
endforeach()
if(NOT pages)
  message(FATAL_ERROR "${TOPICS}: no pages")
endif()

# A page renamed or dropped leaves nothing behind.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
list(GET pages 0 index)
set(head "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n")
set(contents "")
foreach(page IN LISTS pages)
  if(NOT page STREQUAL index)
    string(APPEND contents "<h2>${title_${page}}</h2>\n<ul>\n${contents_${page}}</ul>\n")
    file(WRITE "${OUT}/${page}"
      "${head}<title>${title_${page}}</title>\n</head>\n<body>\n<h1>${title_${page}}</h1>\n"
      "<p><a href=\"${index}\">Contents</a></p>\n${body_${page}}</body>\n</html>\n")
  endif()
endforeach()
file(WRITE "${OUT}/${index}"
  "${head}<title>${title_${index}}</title>\n</head>\n<body>\n<h1>${title_${index}}</h1>\n"
  "${body_${index}}<h1 id=\"contents\">Contents</h1>\n${contents}</body>\n</html>\n")
file(WRITE "${OUT}/contexthelp.map"
  "# Help key<TAB>page#section, written from the help topics at build time.\n${map}")
