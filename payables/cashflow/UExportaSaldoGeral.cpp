/*
 * Prepares the account balance report for a spreadsheet. PMontaDadosExcel must run first: it
 * copies the rows of d into e, signs, filters and sorts them. PPreparaGerador then describes the
 * columns of e to the generator and, for the synthetic form, has PFormulaPercentualExcel add the
 * percentage formulas. Those formulas refer to rows by position, so e must not be filtered or
 * sorted again afterwards.
 */
#include "payables/cashflow/UExportaSaldoGeral.h"
#include "core/controles/UDadosMemoria.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include <QHash>

QString TExportaSaldoGeral::FNomeRelatorio(bool sintetico, int configurar)
{
  return QStringLiteral("Relatório de Saldo de Contas") +
         (sintetico ? QStringLiteral(" - Sintético") : QStringLiteral(" - Analítico")) +
         (configurar == 0 ? QStringLiteral(" (Débito)") : configurar == 1 ? QStringLiteral(" (Crédito)") : QStringLiteral(" (Geral)"));
}

// Names the fields that stay in the table but are not shown. The percentage appears only in the
// synthetic form, and the forecast only there and when previsoes is set.
QStringList TExportaSaldoGeral::PColunasOcultasExcel(bool sintetico, bool previsoes, bool tipoDespesa)
{
  QStringList r{"CODCLIENTE", "CODFORNEC", "SALDO"};
  if (!tipoDespesa) r << "FIXOVARIAVEL";
  if (sintetico) {
    r << QStringList{"DATA", "DOCUMENTO", "HISTORICO", "ORIGEM", "DC", "FORNECEDORCLIENTE", "CENTROCUSTO"};
    if (!previsoes) r << "VALORPREV";
  } else {
    r << "PERCENTUAL" << "VALORPREV";
  }
  return r;
}

QStringList TExportaSaldoGeral::FTitulos(bool sintetico, const TOpcoesImpressaoSaldoGeral& o,
                                         const QString& nomeFilialLogada, const QDateTime& agora,
                                         const QString& tituloSistema, const QString& usuario)
{
  return {FNomeRelatorio(sintetico, o.Configurar),
          QStringLiteral("Período: ") + o.DataIni + QStringLiteral(" a ") + o.DataFim,
          TImpressaoSaldoGeral::linhaFiliais(o, QStringLiteral("Filial: "), QStringLiteral("Filiais: "),
                                             QStringLiteral(" - "), QStringLiteral(" a ")),
          nomeFilialLogada,
          agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" / ") + tituloSistema,
          QStringLiteral("Usuário: ") + usuario};
}

void TExportaSaldoGeral::PMontaDadosExcel(TDadosMemoria& d, TDadosMemoria& e, bool sintetico,
                                          const TOpcoesImpressaoSaldoGeral& o)
{
  e.fecha();
  // Field names are stored in upper case, matching the keys used below. FixoVariavel is widened to
  // 15 because its one-letter code is replaced by "Fixo" or "Variável".
  for (const TDadosMemoria::TDefinicaoCampo& c : d.campos())
    e.adicionaCampo(c.nome.toUpper(), c.tipo, c.nome.compare("FixoVariavel", Qt::CaseInsensitive) == 0 ? 15 : c.tamanho);
  // A text field, because it receives a formula and not a number.
  e.adicionaCampo("PERCENTUAL", TTipoCampo::ftString, 100);
  e.adicionaCampo("FORNECEDORCLIENTE", TTipoCampo::ftString, 60);
  QHash<QString, QString> dcs;
  for (int i = 0; i < d.RecordCount(); ++i) {
    QVariantMap v;
    for (const TDadosMemoria::TDefinicaoCampo& c : d.campos()) v.insert(c.nome.toUpper(), d.valor(i, c.nome));
    const QString conta = d.valor(i, "ContaCxa").toString();
    QString dc;
    if (sintetico) {
      // In the synthetic form the debit or credit side comes from the account, looked up once per
      // account and kept in dcs; the analytic form takes it from the row.
      if (!dcs.contains(conta)) dcs.insert(conta, FImpressao.dcConta(conta));
      dc = dcs.value(conta);
    } else {
      dc = d.valor(i, "Dc").toString();
    }
    // Debits become negative in the copy only: 150 with "D" is exported as -150, and d keeps 150.
    if (dc == QLatin1String("D")) v["VALOR"] = -d.valor(i, "Valor").toDouble();
    // Fills with zeros on the right and cuts at seven characters, the digit count of the 00.00.000
    // mask: "0102" becomes "0102000".
    v["CONTACXA"] = conta.leftJustified(7, QLatin1Char('0'), true);
    v["FORNECEDORCLIENTE"] = FImpressao.nomeParte(d.valor(i, "CodFornec").toString(), d.valor(i, "CodCliente").toString(), 60);
    const QString fv = d.valor(i, "FixoVariavel").toString();
    if (fv == QLatin1String("F")) v["FIXOVARIAVEL"] = QStringLiteral("Fixo");
    else if (fv == QLatin1String("V")) v["FIXOVARIAVEL"] = QStringLiteral("Variável");
    e.adiciona(v);
    if (PAvancaBarra) PAvancaBarra();
  }
  // The second section formats negative values and has no minus sign: -150 shows as "150,00 (-)"
  // in the synthetic form and as "150,00" in the analytic one, where the D/C column gives the
  // side.
  e.setMascara("VALOR", sintetico ? QStringLiteral("#.##0,00 (+);#.##0,00 (-)") : QStringLiteral("#.##0,00;#.##0,00"));
  // Rows with a zero value are dropped, except in the synthetic form when MostrarTodas is set.
  if (!sintetico || !o.MostrarTodas) e.filtraLinhas([&](int i) { return e.valor(i, "VALOR").toDouble() != 0; });
  if (sintetico) e.ordena(o.Ordem == 1 ? QStringLiteral("DESCRICAO") : QStringLiteral("CONTACXA"));
  else e.ordenaPorCampos(o.Ordem == 1 ? QStringList{"DESCRICAO", "DATA"} : QStringList{"CONTACXA", "DATA"});
}

void TExportaSaldoGeral::PPreparaGerador(TClassGeraRelatorioExcel& g, TDadosMemoria& e, bool sintetico,
                                         const TOpcoesImpressaoSaldoGeral& o, const QStringList& titulos)
{
  g.NomeRelatorio = FNomeRelatorio(sintetico, o.Configurar);
  struct Coluna {
    const char *campo, *mascara, *rotulo;
  };
  static const Coluna colunas[] = {
    {"DESCRICAO", "", "Descrição"},         {"CONTACXA", "00\\.00\\.000", "Conta Caixa"},
    {"VALORPREV", "$", "Previsão"},         {"DATA", "", "Data"},
    {"DC", "(@)", "D/C"},                   {"DOCUMENTO", "", "Documento"},
    {"HISTORICO", "", "Histórico"},         {"ORIGEM", "", "Origem"},
    {"CODCLIENTE", "", ""},                 {"CODFORNEC", "", ""},
    {"SALDO", "", ""},                      {"FIXOVARIAVEL", "", "Tipo de Despesa"},
    {"CENTROCUSTO", "0000000", "Centro de Custo"}, {"PERCENTUAL", "##0,000\\%;##0,000\\%", "Percentual"},
    {"FORNECEDORCLIENTE", "", "Fornecedor/Cliente"},
  };
  for (const Coluna& c : colunas) {
    const QString campo = QString::fromUtf8(c.campo);
    // Columns that e does not have are skipped, so one list serves tables with different fields.
    if (e.indiceCampo(campo) < 0) continue;
    g.PDefineCampo(0, campo, QString::fromUtf8(c.rotulo), QString::fromUtf8(c.mascara));
  }
  // The value keeps the table's mask (the "(+)"/"(-)" suffixes of the synthetic form).
  g.PDefineCampo(0, "VALOR", QStringLiteral("Valor"), e.mascara("VALOR"));
  // The generator receives a pointer to e, so e has to stay alive for as long as g uses it.
  g.DadosPrincipal = &e;
  g.CamposOcultos[0] = PColunasOcultasExcel(sintetico, o.Previsoes, o.ImprimirTipoDespesa);
  g.Titulos = titulos;
  // Comes last because the formulas take their cell addresses from g, which by now has its
  // columns, hidden fields and titles.
  if (sintetico) PFormulaPercentualExcel(g, e);
}

// Gives each row its share of the total of its own sign. With values 300, 100 and -50 the totals
// are 400 and -50, so the rows get 75, 25 and 100 percent.
void TExportaSaldoGeral::PFormulaPercentualExcel(TClassGeraRelatorioExcel& g, TDadosMemoria& e)
{
  const QString intervalo = g.FIntervaloColuna(0, "VALOR");
  // The results the spreadsheet will compute, kept with the formulas.
  double positivos = 0;
  double negativos = 0;
  for (int i = 0; i < e.RecordCount(); ++i) {
    const double v = e.valor(i, "VALOR").toDouble();
    (v >= 0 ? positivos : negativos) += v;
  }
  for (int i = 0; i < e.RecordCount(); ++i) {
    const double valor = e.valor(i, "VALOR").toDouble();
    const double total = valor >= 0 ? positivos : negativos;
    // The criterion must split the rows as the totals above do, with zero on the positive side;
    // otherwise the stored result and the spreadsheet's own would differ.
    const QString criterio = valor >= 0 ? QStringLiteral("\">=0\"") : QStringLiteral("\"<0\"");
    const QString formula = QStringLiteral("=IFERROR(") + g.FEnderecoCelula(0, "VALOR", i + 1) + QStringLiteral("/SUMIF(") +
                            intervalo + QLatin1Char(',') + criterio + QLatin1Char(',') + intervalo +
                            QStringLiteral("),0)*100");
    e.setValor(i, "PERCENTUAL", formula);
    // Row numbers start at 1 for the generator and at 0 in e. A zero total gives 0, as IFERROR
    // does in the formula.
    g.PDefineFormula(0, "PERCENTUAL", i + 1, formula, total != 0 ? valor / total * 100 : 0.0);
  }
}
