/*
 * Prints the operation types stored in CDOPERC. PListaTiposOperacao fetches the window's print
 * engine, shows the destination dialog and, unless the answer is "C", has
 * PGeraImpressaoTiposOperacao set the headings, walk the query and send the lines. The dialog
 * answers through the global OpcaoImpressao, which is read after ShowModal and emptied once the
 * list is done. Stored one-character codes become words through FRotuloListaTipoOP. Column numbers
 * appear both in the headings and in the printed parts and have to be changed together.
 */
#include "registers/tiposoperacao/UListaTipoOP.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QApplication>
#include <QWidget>

namespace {

const QString kLtNomeJanela = QStringLiteral("CadTipoOP");

TPrintFast* ltMotor(QWidget* janela)
{
  // The engine is found again by its object name, so a second print reuses it with whatever the
  // previous print left set; the values below are applied at creation alone. Being a child of the
  // window, it is destroyed with it.
  if (auto* m = janela->findChild<TPrintFast*>(QStringLiteral("PfCdOperc"))) return m;
  auto* m = new TPrintFast(janela);
  m->setObjectName(QStringLiteral("PfCdOperc"));
  m->PrinterName = pfEpson9pinos;
  m->QtLines = 60;
  m->PageWidth = 80;
  m->HeaderData.FirstPage = 1;
  m->Windows.Font = QFont(QStringLiteral("Courier New"));
  m->Windows.LineSpace = 20;
  m->Windows.PrintForWindows = false;
  m->Windows.Orientation = TPrintWin::poPortrait;
  return m;
}

} // namespace

// Only the first character of the value is looked at. Any column other than the two tested by name
// gets the integration labels, which INTBAN, INTCXA and INTPREDATA share.
QString FRotuloListaTipoOP(const QString& coluna, const QString& valor)
{
  if (valor.isEmpty()) return QString();
  const QChar v = valor.at(0);
  if (coluna == u"TPOPERACAO") {
    // The string and the list run in parallel: "3" is at index 2 and gives REVENDA, "A" is at
    // index 9 and gives ENTR. DOC. PROPRIO. A kind missing from the string, such as "D", prints
    // blank.
    static const QString tipos = QStringLiteral("123456789ABC");
    static const QStringList rotulos = {
      QStringLiteral("SERVICO"), QStringLiteral("VENDA"), QStringLiteral("REVENDA"), QStringLiteral("REVENDA/SERVICO"),
      QStringLiteral("ENTRADA PAGAR"), QStringLiteral("LIQ. PAGAR"), QStringLiteral("LIQ. RECEBER"),
      QStringLiteral("ENTRADA RECEBER"), QStringLiteral("ENTR. MERCADORIA"), QStringLiteral("ENTR. DOC. PROPRIO"),
      QStringLiteral("OUTRAS SAIDAS"), QStringLiteral("NOTA COMPLEMENTO")};
    const int i = int(tipos.indexOf(v));
    return i < 0 ? QString() : rotulos[i];
  }
  if (coluna == u"GERALIVROS") {
    if (v == u'0') return QStringLiteral("ISENTAS");
    if (v == u'1') return QStringLiteral("OUTRAS");
    if (v == u'2') return QStringLiteral("NAO GERA LIVROS FISCAIS");
    return QString();
  }
  if (v == u'1') return QStringLiteral("NUNCA INTEGRA");
  if (v == u'2') return QStringLiteral("SEMPRE INTEGRA");
  if (v == u'3') return QStringLiteral("CONFIRMACAO");
  return QString();
}

void PListaTiposOperacao(QWidget* janela, TConexaoBanco* conexao)
{
  TPrintFast* motor = ltMotor(janela);
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(kLtNomeJanela);
  tela->ShowModal();
  if (OpcaoImpressao == u"C") {
    janela->show();
    return;
  }
  motor->SetPreview(OpcaoImpressao == u"V");
  PGeraImpressaoTiposOperacao(motor, conexao);
  OpcaoImpressao.clear();
}

void PGeraImpressaoTiposOperacao(TPrintFast* motor, TConexaoBanco* conexao)
{
  QApplication::restoreOverrideCursor();
  motor->PageHeader = true;
  THeaderData& h = motor->HeaderData;
  h.Title1 = QStringLiteral("TIPOS DE OPERAÇÃO");
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = QStringLiteral(
    "COD,000;NOP,005;DESCRICAO,014;TIPO,042;GR. REC.,062;GR. CTB.,072;GR. PAG.,082;CT. CXA.,092;OP. S/DEB ICMS,102");
  // PERCENTUAL carries five leading blanks to make 15 characters, the width to which its value is
  // padded on the left further down.
  h.ColHeader2 = QStringLiteral(
    "AT. EST.,002;BS. ICMS,012;ENT. CNS.,022;ORD. CMP.,032;IPI,042;DV. CNS.,052;VENDAS,062;DV. VND.,072;SAI. "
    "CNS.,082;COMISS.,092;DEV. CMP.,102;CNS. NV,112;ICMS,122;     PERCENTUAL,132");
  h.ColHeader3 = QStringLiteral(
    "INTEG. BANCARIA,002;INTEG. CAIXA,022;PRE-DATADOS,042;BANCO,062;AGENCIA,082;CONTA,102;EMITE CHQ.,122");
  motor->PageWidth = 159;
  // A false result leaves before the query is opened, so nothing is printed.
  if (!FConfiguraImpressao(motor, kLtNomeJanela)) return;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT * FROM CDOPERC ORDER BY CODOPER"));
  q.Open();
  const auto txt = [&q](const char* coluna) {
    const TCampo& c = q.FieldByName(QString::fromLatin1(coluna));
    return c.Value().isNull() ? QString() : c.AsString();
  };
  const auto linha = [motor](const QList<QPair<int, QString>>& partes) {
    // The last argument is true for the final part alone, so the parts before it stay on the same
    // printed line.
    for (int i = 0; i < partes.size(); ++i) motor->PrintText({}, partes[i].second, partes[i].first, i == partes.size() - 1);
  };
  for (q.First(); !q.Eof(); q.Next()) {
    linha({{0, txt("CODOPER")}, {5, txt("NOP")}, {14, txt("DESCRICAO")},
           {42, FRotuloListaTipoOP(QStringLiteral("TPOPERACAO"), txt("TPOPERACAO"))}, {62, txt("GERAREC")},
           {72, txt("GERACTB")}, {82, txt("GERAPAGAR")}, {92, txt("INFCONTACXA")},
           {102, FRotuloListaTipoOP(QStringLiteral("GERALIVROS"), txt("GERALIVROS"))}});
    // Read apart from txt because it needs a number: a null percentage is formatted as zero,
    // whereas a null in the other columns prints blank.
    const QVariant perc = q.FieldByName(QStringLiteral("PERCENTUAL")).Value();
    linha({{2, txt("ATUALEST")}, {12, txt("BASEICM")}, {22, txt("ENTCONSIG")}, {32, txt("BAIXAORC")},
           {42, txt("IPI")}, {52, txt("DEVCONSIG")}, {62, txt("MAPAVENDA")}, {72, txt("DEVVENDA")},
           {82, txt("SAIDCONSIG")}, {92, txt("COMISSAO")}, {102, txt("DEVCMP")}, {112, txt("DEVCONSIGNAOVEND")},
           {122, txt("ICMS")},
           {132, FPreencheEsquerda(FFormataValor(QStringLiteral("#,###,###,##0.00"), perc.toDouble()).trimmed(), 15,
                                   u' ')}});
    linha({{2, FRotuloListaTipoOP(QStringLiteral("INTBAN"), txt("INTBAN"))},
           {22, FRotuloListaTipoOP(QStringLiteral("INTCXA"), txt("INTCXA"))},
           {42, FRotuloListaTipoOP(QStringLiteral("INTPREDATA"), txt("INTPREDATA"))}, {62, txt("CODBANCO")},
           {82, txt("CODAGEN")}, {102, txt("CONTA")}, {122, txt("EMITECHEQUE")}});
    motor->PrintText({}, QString(), 0, true);
  }
  motor->NewPage();
  motor->EndDoc();
}
