// The section of the run's report that lists the bank title numbers the
// run refused to settle because several receivables carry them.
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include "reporting/textprint/UPrintFast.h"
#include <QLocale>

namespace {

// Trims before cutting and padding, so the result has exactly `largura` characters: " AB12 " with
// width 5 becomes "AB12 ", and a longer name is cut instead of running into the next column.
QString nnAjusta(const QString& texto, int largura) { return texto.trimmed().left(largura).leftJustified(largura); }

} // namespace

// Prints into a document already begun. One query is run per number in m_tabelas.kbmNossoNumDupl;
// the notice and the column titles are printed even when that list is empty. True leaves the
// document open for the caller.
bool TProcessaRetornoBO::PImprimeNossoNumeroDuplicado(TPrintFast& relatorio, const std::function<bool()>& interrompido)
{
  const int largura = relatorio.PageWidth;
  const auto linha = [&](const QString& texto, int coluna = 0) { relatorio.PrintText({}, texto, coluna, true); };
  linha(QString());
  linha(QString());
  linha(QString(largura, QLatin1Char('=')));
  linha(QStringLiteral("ATENÇÃO:"));
  linha(QString());
  linha(QStringLiteral("PARA ALGUNS REGISTROS CONTIDOS NO ARQUIVO DE RETORNO PROCESSADO FORAM ENCONTRADOS EM SUA BASE DE "
                       "DADOS MAIS DE UM  TÍTULO  COM O MESMO \"NOSSO NÚMERO\". A ROTINA"));
  linha(QStringLiteral("DE  PROCESSAMENTO DE  ARQUIVO  DE RETORNO NÃO  FARÁ A  LIQUIDAÇÃO DE TÍTULOS CUJO \"NOSSO NÚMERO\" "
                       "EXISTE EM MAIS DE UM DOCUMENTO. SEGUE  ABAIXO A  LISTAGEM  DAS"));
  linha(QStringLiteral("OCORRÊNCIAS ENCONTRADAS:"));
  linha(QString(largura, QLatin1Char('=')));
  relatorio.PrintText({}, QStringLiteral("Emp"), 0, false);
  relatorio.PrintText({}, QStringLiteral("No. Documento"), 4, false);
  relatorio.PrintText({}, QStringLiteral("Nosso Numero"), 19, false);
  relatorio.PrintText({}, QStringLiteral("Cliente"), 39, false);
  relatorio.PrintText({}, QStringLiteral("Dt.Emissão"), 87, false);
  relatorio.PrintText({}, QStringLiteral("Dt.Vencimento"), 99, false);
  relatorio.PrintText({}, QStringLiteral("Valor"), 118, true);
  linha(QString(largura, QLatin1Char('-')));
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  for (const QString& numero : m_tabelas.kbmNossoNumDupl) {
    // Polled before a number's query, so a group of receivables that was started is printed whole.
    // The document is ended here: a caller that gets false must not print into it any more.
    if (interrompido && interrompido()) {
      linha(QString());
      linha(QStringLiteral("**** RELATORIO INTERROMPIDO PELO USUARIO ****"));
      relatorio.EndDoc();
      return false;
    }
    // Every receivable with the number, of any branch and situation.
    TConsulta q(m_conexao);
    // Each COALESCE matters because one null would make the whole open amount null: 100.00 with
    // discount 10.00, paid 30.00 and a null return gives 60.00. The LEFT JOIN keeps receivables
    // whose customer is not found.
    q.setSQL(QStringLiteral("SELECT D.CODEMPRESA, D.CODDOCTO, D.NOSSONUMERO, C.NOME, D.DT_EMISSAO, D.DT_VENCIMENTO, "
                            "COALESCE(D.VALORDOCTO, 0) - COALESCE(D.VALORDESC, 0) - COALESCE(D.VALORPAGO, 0) - "
                            "COALESCE(D.VALORDEVOL, 0) AS ABERTO FROM DOCUREC D LEFT JOIN CLIENTE C ON C.CODCLIENTE = "
                            "D.CODCLIENTE WHERE D.NOSSONUMERO = :NossoNumero ORDER BY D.CODEMPRESA, D.CODDOCTO"));
    q.ParamByName(QStringLiteral("NossoNumero")).setAsString(numero);
    q.Open();
    for (; !q.Eof(); q.Next()) {
      relatorio.PrintText({}, lqCampo(q, "CODEMPRESA"), 0, false);
      // The padded widths fill the columns: 4 + 15 = 19 and 19 + 20 = 39, while the name ends at
      // 86, one blank before the date. Change a width together with its column.
      relatorio.PrintText({}, nnAjusta(lqCampo(q, "CODDOCTO"), 15), 4, false);
      relatorio.PrintText({}, nnAjusta(lqCampo(q, "NOSSONUMERO"), 20), 19, false);
      relatorio.PrintText({}, nnAjusta(lqCampo(q, "NOME"), 47), 39, false);
      relatorio.PrintText({}, lqDataCampo(q, "DT_EMISSAO").toString(QStringLiteral("dd/MM/yyyy")), 87, false);
      relatorio.PrintText({}, lqDataCampo(q, "DT_VENCIMENTO").toString(QStringLiteral("dd/MM/yyyy")), 99, false);
      // Eleven characters from column 112 end at column 122, under the last letter of "Valor" (118
      // to 122). 1234.5 prints as "1.234,50" after three blanks.
      relatorio.PrintText({}, br.toString(FArredonda(lqValor(q, "ABERTO"), 2), 'f', 2).rightJustified(11), 112, true);
    }
    linha(QString());
  }
  linha(QString(largura, QLatin1Char('-')));
  return true;
}
