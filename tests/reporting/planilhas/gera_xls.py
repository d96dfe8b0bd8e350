#!/usr/bin/python3
# Writes the binary workbooks (.xls) the reader tests use. Needs Debian's
# python3-xlwt (apt-get install python3-xlwt); run from this folder:
#   /usr/bin/python3 gera_xls.py
import datetime
import xlwt


def tipos():
    livro = xlwt.Workbook()
    folha = livro.add_sheet("Primeira")
    data = xlwt.easyxf(num_format_str="dd/mm/yyyy")
    data_hora = xlwt.easyxf(num_format_str="dd/mm/yyyy hh:mm:ss")
    folha.write(0, 0, "Texto com acentuação")
    folha.write(0, 1, 12345678901)
    folha.write(0, 2, 1234.567)
    folha.write(0, 3, -5.25)
    folha.write(1, 0, datetime.date(2024, 3, 5), data)
    folha.write(1, 1, datetime.datetime(2024, 3, 5, 13, 45, 0), data_hora)
    folha.write(1, 2, 42)
    folha.write(1, 3, 0.1)
    folha.write(9, 4, "fim")
    outra = livro.add_sheet("Segunda")
    outra.write(0, 0, "não lida")
    outra.write(99, 99, "longe")
    livro.save("tipos.xls")


def folha_pagamento():
    # Payroll: CPF in column S (19), amount in column T (20), data from row 2.
    livro = xlwt.Workbook()
    folha = livro.add_sheet("Folha")
    folha.write(0, 18, "CPF")
    folha.write(0, 19, "VALOR")
    folha.write(1, 18, "123.456.789-01")
    folha.write(1, 19, 1234.567)
    folha.write(2, 18, "987.654.321-00")
    folha.write(2, 19, 850)
    livro.save("folha.xls")


tipos()
folha_pagamento()
