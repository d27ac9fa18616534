<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>TelmText</name>
    <message>
        <source>&lt;br&gt;Текст лицензии: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;</source>
        <translation>&lt;br&gt;The licence: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;</translation>
    </message>
    <message>
        <source>О программе Telm</source>
        <translation>About Telm</translation>
    </message>
    <message>
        <source>&lt;b&gt;Telm %1&lt;/b&gt;&lt;br&gt;Справочник по теоремам сложения тригонометрии</source>
        <translation>&lt;b&gt;Telm %1&lt;/b&gt;&lt;br&gt;A reference for the addition theorems of trigonometry</translation>
    </message>
    <message>
        <source>Лицензия: GNU GPL версии 3 или более поздней (GPL-3.0-or-later).&lt;br&gt;Руководство: &lt;tt&gt;man telm&lt;/tt&gt;; для терминала — &lt;tt&gt;man telm-expand&lt;/tt&gt;.</source>
        <translation>Licence: GNU GPL version 3 or later (GPL-3.0-or-later).&lt;br&gt;Manual: &lt;tt&gt;man telm&lt;/tt&gt;; at a terminal, &lt;tt&gt;man telm-expand&lt;/tt&gt;.</translation>
    </message>
    <message>
        <source>О программе…</source>
        <translation>About…</translation>
    </message>
    <message>
        <source>первая ошибка</source>
        <translation>first mistake</translation>
    </message>
    <message>
        <source>Проверка ответа</source>
        <translation>Answer check</translation>
    </message>
    <message>
        <source>Функция:</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>функция </source>
        <translation>function </translation>
    </message>
    <message>
        <source>Число аргументов:</source>
        <translation>Number of arguments:</translation>
    </message>
    <message>
        <source>число аргументов</source>
        <translation>number of arguments</translation>
    </message>
    <message>
        <source>Связь между аргументами:</source>
        <translation>Relation between arguments:</translation>
    </message>
    <message>
        <source>связь между аргументами</source>
        <translation>relation between arguments</translation>
    </message>
    <message>
        <source>задание</source>
        <translation>task</translation>
    </message>
    <message>
        <source>Ваше решение, по выражению в строке:</source>
        <translation>Your working, one expression a line:</translation>
    </message>
    <message>
        <source>решение</source>
        <translation>working</translation>
    </message>
    <message>
        <source>по выражению в строке, например sin x1 cos x2 + cos x1 sin x2</source>
        <translation>one expression a line, for example sin x1 cos x2 + cos x1 sin x2</translation>
    </message>
    <message>
        <source>например: sin x1 cos x2 + cos x1 sin x2</source>
        <translation>for example: sin x1 cos x2 + cos x1 sin x2</translation>
    </message>
    <message>
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Показать решение</source>
        <translation>Show solution</translation>
    </message>
    <message>
        <source>Новое задание</source>
        <translation>New task</translation>
    </message>
    <message>
        <source>сообщение</source>
        <translation>message</translation>
    </message>
    <message>
        <source>вердикты</source>
        <translation>verdicts</translation>
    </message>
    <message>
        <source>подсказка</source>
        <translation>hint</translation>
    </message>
    <message>
        <source>все строки верны: подсказка не нужна</source>
        <translation>every line is right: no hint needed</translation>
    </message>
    <message>
        <source>вывод формулы</source>
        <translation>derivation</translation>
    </message>
    <message>
        <source>прокрутка вывода</source>
        <translation>derivation scroll</translation>
    </message>
    <message>
        <source>сдвиг вывода</source>
        <translation>derivation offset</translation>
    </message>
    <message>
        <source>Вывод формулы</source>
        <translation>Derivation</translation>
    </message>
    <message>
        <source>через синус и косинус</source>
        <translation>through sine and cosine</translation>
    </message>
    <message>
        <source>через формулу тангенса</source>
        <translation>by the tangent formula</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>через формулу котангенса</source>
        <translation>by the cotangent formula</translation>
    </message>
    <message>
        <source>Копировать как текст</source>
        <translation>Copy as text</translation>
    </message>
    <message>
        <source>Копировать как LaTeX</source>
        <translation>Copy as LaTeX</translation>
    </message>
    <message>
        <source>Сохранить PDF…</source>
        <translation>Save PDF…</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Вывод формулы не удалось напечатать.</source>
        <translation>The derivation could not be printed.</translation>
    </message>
    <message>
        <source>Печать недоступна: %1.</source>
        <translation>Printing is not available: %1.</translation>
    </message>
    <message>
        <source>Нет вывода формулы.</source>
        <translation>No derivation.</translation>
    </message>
    <message>
        <source>Страницы не удалось нарисовать.</source>
        <translation>The pages could not be drawn.</translation>
    </message>
    <message>
        <source>Сохранить PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>вывод формулы.pdf</source>
        <translation>derivation.pdf</translation>
    </message>
    <message>
        <source>Файл %1 не записан: %2</source>
        <translation>The file %1 was not written: %2</translation>
    </message>
    <message>
        <source>Теоремы сложения для суммы и разности аргументов.</source>
        <translation>Addition theorems for sums and differences of arguments.</translation>
    </message>
    <message>
        <source>администратор сайта</source>
        <translation>site administrator</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Отчество</source>
        <translation>Patronymic</translation>
    </message>
    <message>
        <source>Фамилия</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source> неверная связь между аргументами или аргументы. </source>
        <translation> wrong relation between the arguments, or arguments. </translation>
    </message>
    <message>
        <source>Telm 2009 (справочник по математике)</source>
        <translation>Telm 2009 (a mathematics reference)</translation>
    </message>
    <message>
        <source>результат</source>
        <translation>result</translation>
    </message>
    <message>
        <source>числитель</source>
        <translation>numerator</translation>
    </message>
    <message>
        <source>формула</source>
        <translation>formula</translation>
    </message>
    <message>
        <source>сдвиг формулы</source>
        <translation>formula offset</translation>
    </message>
    <message>
        <source>баннер</source>
        <translation>banner</translation>
    </message>
    <message>
        <source>портрет</source>
        <translation>portrait</translation>
    </message>
    <message>
        <source>Копировать рисунок</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>Копировать как SVG</source>
        <translation>Copy as SVG</translation>
    </message>
    <message>
        <source>Проверить свой ответ…</source>
        <translation>Check my answer…</translation>
    </message>
    <message>
        <source>Вычислить при значениях…</source>
        <translation>Evaluate at values…</translation>
    </message>
    <message>
        <source>Показать вывод</source>
        <translation>Show derivation</translation>
    </message>
    <message>
        <source>Вычислить при значениях</source>
        <translation>Evaluate at values</translation>
    </message>
    <message>
        <source>в градусах (45, 45°) или радианах (pi/4, π/6, 0.7)</source>
        <translation>in degrees (45, 45°) or radians (pi/4, π/6, 0.7)</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>error</translation>
    </message>
    <message>
        <source>Вычислить</source>
        <translation>Evaluate</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source> при значениях</source>
        <translation> at values</translation>
    </message>
    <message>
        <source>Значение формулы</source>
        <translation>Value of the formula</translation>
    </message>
    <message>
        <source>значение</source>
        <translation>value</translation>
    </message>
    <message>
        <source>вычисление по шагам</source>
        <translation>working step by step</translation>
    </message>
    <message>
        <source>%1: нет такого файла</source>
        <translation>%1: no such file</translation>
    </message>
    <message>
        <source>%1: нет функции %2</source>
        <translation>%1: no function %2</translation>
    </message>
    <message>
        <source>не удалось загрузить модуль печати %1 (%2)</source>
        <translation>the printing module %1 could not be loaded (%2)</translation>
    </message>
</context>
</TS>
