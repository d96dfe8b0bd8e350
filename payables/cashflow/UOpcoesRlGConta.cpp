/*
 * Turns a cash account into its line of the list and back into a code, picks the account codes out
 * of an income-statement layout, and loads and stores the options of the window. FCodigoDoItem
 * relies on the fixed positions FTextoItemConta writes, so the two must change together. In the
 * same way ler and gravar share the section and the key names.
 */
#include "payables/cashflow/UOpcoesRlGConta.h"
#include "core/base/UIniArquivo.h"
#include <QRegularExpression>

namespace RlGConta {

QString FTextoItemConta(const QString& conta, const QString& descricao, const QString& dc)
{
  const QString c = conta.trimmed();
  return c.left(2) + QLatin1Char('.') + c.mid(2, 2) + QLatin1Char('.') + c.mid(4, 3) + QStringLiteral("  ") +
         descricao.left(24) + QStringLiteral("-(") + dc.trimmed() + QLatin1Char(')');
}

// The first nine characters are the dotted code, so "01.01.001  ALUGUEL-(D)" gives "0101001". This
// needs a code of seven digits: after a shorter one the nine characters would reach into the
// description.
QString FCodigoDoItem(const QString& item) { return item.left(9).remove(QLatin1Char('.')).trimmed(); }

// For "TOTAL$0101001+0102001|" the text before "$" is skipped and the result is 0101001 and
// 0102001. Two terminators in a row add nothing, blanks stay part of a code, and a code that
// appears twice is listed twice.
QStringList FContasDRE(const QString& layout)
{
  static const QString terminadores = QStringLiteral("$+-*C|");
  QStringList r;
  for (QString linha : layout.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    if (linha.startsWith(QStringLiteral("|T"))) continue;
    const int inicio = int(linha.indexOf(QLatin1Char('$')));
    if (inicio < 0) continue;
    QString codigo;
    for (int i = inicio; i < linha.size(); ++i) {
      const QChar ch = linha.at(i);
      if (terminadores.contains(ch)) {
        if (!codigo.isEmpty()) r << codigo;
        codigo.clear();
      } else {
        codigo += ch;
      }
    }
  }
  return r;
}

// The current value of each field goes in as the default of its own key, so on a fresh object the
// defaults of the struct serve for keys the file lacks.
void TOpcoesLembradas::ler(const TIniArquivo& ini)
{
  const QString s = secao();
  chkContaFixa = ini.ReadBool(s, "chkContaFixa.Checked", chkContaFixa);
  chkContaVariavel = ini.ReadBool(s, "chkContaVariavel.Checked", chkContaVariavel);
  chkImprimirTipoDespesa = ini.ReadBool(s, "chkImprimirTipoDespesa.Checked", chkImprimirTipoDespesa);
  CodEmpresa1 = ini.ReadString(s, "CodEmpresa1.Text", CodEmpresa1);
  CodEmpresa2 = ini.ReadString(s, "CodEmpresa2.Text", CodEmpresa2);
  Configurar = ini.ReadInteger(s, "Configurar.ItemIndex", Configurar);
  ContaCaixa = ini.ReadInteger(s, "ContaCaixa.ItemIndex", ContaCaixa);
  ContDRE = ini.ReadBool(s, "ContDRE.Checked", ContDRE);
  DataFim = ini.ReadString(s, "DataFim.Text", DataFim);
  DataIni = ini.ReadString(s, "DataIni.Text", DataIni);
  ImpPrevPag = ini.ReadInteger(s, "ImpPrevPag.ItemIndex", ImpPrevPag);
  IncluirVdVista = ini.ReadBool(s, "IncluirVdVista.Checked", IncluirVdVista);
  PagEmi = ini.ReadInteger(s, "PagEmi.ItemIndex", PagEmi);
  rgrOrdem = ini.ReadInteger(s, "rgrOrdem.ItemIndex", rgrOrdem);
  RGTipoRel = ini.ReadInteger(s, "RGTipoRel.ItemIndex", RGTipoRel);
  SelecionarTodos = ini.ReadBool(s, "SelecionarTodos.Checked", SelecionarTodos);
  SubContas = ini.ReadBool(s, "SubContas.Checked", SubContas);
  TContaCxa = ini.ReadBool(s, "TContaCxa.Checked", TContaCxa);
}

// A key renamed here must be renamed in ler too, or the option is written under one name and
// looked up under another.
void TOpcoesLembradas::gravar(TIniArquivo& ini) const
{
  const QString s = secao();
  ini.WriteBool(s, "chkContaFixa.Checked", chkContaFixa);
  ini.WriteBool(s, "chkContaVariavel.Checked", chkContaVariavel);
  ini.WriteBool(s, "chkImprimirTipoDespesa.Checked", chkImprimirTipoDespesa);
  ini.WriteString(s, "CodEmpresa1.Text", CodEmpresa1);
  ini.WriteString(s, "CodEmpresa2.Text", CodEmpresa2);
  ini.WriteInteger(s, "Configurar.ItemIndex", Configurar);
  ini.WriteInteger(s, "ContaCaixa.ItemIndex", ContaCaixa);
  ini.WriteBool(s, "ContDRE.Checked", ContDRE);
  ini.WriteString(s, "DataFim.Text", DataFim);
  ini.WriteString(s, "DataIni.Text", DataIni);
  ini.WriteInteger(s, "ImpPrevPag.ItemIndex", ImpPrevPag);
  ini.WriteBool(s, "IncluirVdVista.Checked", IncluirVdVista);
  ini.WriteInteger(s, "PagEmi.ItemIndex", PagEmi);
  ini.WriteInteger(s, "rgrOrdem.ItemIndex", rgrOrdem);
  ini.WriteInteger(s, "RGTipoRel.ItemIndex", RGTipoRel);
  ini.WriteBool(s, "SelecionarTodos.Checked", SelecionarTodos);
  ini.WriteBool(s, "SubContas.Checked", SubContas);
  ini.WriteBool(s, "TContaCxa.Checked", TContaCxa);
}

} // namespace RlGConta
