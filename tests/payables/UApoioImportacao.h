#pragma once
// Support of the spreadsheet import tests: the registers a row refers to and
// small workbooks written by the test itself.
#include "UApoioPagar.h"
#include <QFile>
#include <QList>
#include <QStringList>
#include <xlsxwriter.h>

// A workbook of text cells: the rows given from `primeira` on (1-based),
// with headings in row 4 when asked.
inline void ipGravaPlanilha(const QString& caminho, const QList<QStringList>& linhas, int primeira = 5,
                            bool cabecalho = true)
{
  lxw_workbook* livro = workbook_new(QFile::encodeName(caminho).constData());
  lxw_worksheet* folha = workbook_add_worksheet(livro, "Planilha1");
  if (cabecalho)
    for (int c = 0; c < 19; ++c) worksheet_write_string(folha, 3, lxw_col_t(c), QByteArray("COL").append(char('A' + c)).constData(), nullptr);
  for (int l = 0; l < linhas.size(); ++l)
    for (int c = 0; c < linhas[l].size(); ++c)
      if (!linhas[l][c].isEmpty())
        worksheet_write_string(folha, lxw_row_t(primeira - 1 + l), lxw_col_t(c), linhas[l][c].toUtf8().constData(), nullptr);
  workbook_close(livro);
}

// A row that passes every check (A to S).
inline QStringList ipLinha(const QString& documento = "NF1", const QString& valor = "100", const QString& desconto = "",
                           const QString& juros = "", const QString& operLiq = "", const QString& forma = "",
                           const QString& filial = "01")
{
  return {filial, "001", "DP", "000007", documento, "01/03/2024", "20/03/2024", "01", valor, desconto, juros,
          "Compra de material", "0000019", "ADM", "0001", "001", operLiq, forma, "entregar na portaria"};
}

// The registers the rows name: branches 01 (with its cash balance) and 02
// (without), entry operation 001, liquidation operations 061 (cash always)
// and 062 (cash never), type DP, supplier 000007, currency 01, cash account
// 0000019, cost centre ADM, bank 0001, portfolio 001, payment method 01.
inline void ipPreparaCadastros(const std::function<void(const QString&)>& executar)
{
  for (const char* sql : {
         "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)",
         "INSERT INTO SALDOST (CODEMPRESA, DATASALDO) VALUES ('01', '2024-01-01')",
         "INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, TPOPERACAO) VALUES ('001', 'N', '5')",
         "INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, TPOPERACAO, INTCXA) VALUES ('061', 'N', '6', '2')",
         "INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, TPOPERACAO, INTCXA) VALUES ('062', 'N', '6', '1')",
         "update or insert into TIPODOC (TIPODOCTO) values ('DP') matching (TIPODOCTO)",
         "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000007', 'ACME LTDA')",
         "update or insert into IDENMOE (CODMOEDA, SIMBOLO) values ('01', 'R$') matching (CODMOEDA)",
         "INSERT INTO PCONTAS (CONTACX, DC) VALUES ('0000019', 'D')",
         "INSERT INTO CENTROCUSTO (CENTROCUSTO) VALUES ('ADM')",
         "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
         "INSERT INTO CARTEIR (CODCART, DESCRICAO) VALUES ('001', 'SIMPLES')",
         "INSERT INTO FORPGTO (CODFORMA) VALUES ('01')",
       })
    executar(QString::fromUtf8(sql));
}
