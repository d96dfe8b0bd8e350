#include "payables/queries/UImpressaoRelatPagos.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"

namespace {

constexpr int kRiLargura = 160;

QString riTexto(const TConsulta& q, const char* campo) { return q.FieldByName(QLatin1String(campo)).AsString().trimmed(); }

QString riData(const TConsulta& q, const char* campo)
{
  const QDateTime d = q.FieldByName(QLatin1String(campo)).AsDateTime();
  return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The group key of a row (before the row rules).
QString riChave(const TConsulta& q, const TFiltroRelatPagos& f)
{
  switch (f.Totalizacao) {
  case TConsultaRelatPagos::kTotFornecedor: return riTexto(q, "CODFORNEC");
  case TConsultaRelatPagos::kTotMes: return riTexto(q, "MES");
  default: return f.Ordem == 1 ? riTexto(q, "DIA") : riData(q, "DT_MOVIMENTO");
  }
}

} // namespace

QString FFormataContaCaixaRelatPagos(const QString& conta)
{
  const QString c = conta.trimmed();
  if (c.isEmpty()) return QStringLiteral("N/A");
  return c.mid(0, 2) + '.' + c.mid(2, 2) + '.' + c.mid(4, 3);
}

TImpressaoRelatPagos::TImpressaoRelatPagos(TPrintFast* motor, TConexaoBanco* conexao) : m_motor(motor), m_conexao(conexao) {}

QString TImpressaoRelatPagos::valor(double v) const { return FFormataValor(QStringLiteral("###,##0.00"), v); }

void TImpressaoRelatPagos::linha(const QString& texto, int coluna, bool fim) { m_motor->PrintText({}, texto, coluna, fim); }

void TImpressaoRelatPagos::tracos(QChar c) { linha(QString(kRiLargura, c), 0, true); }

QString TImpressaoRelatPagos::descForma(const TConsulta& q) const
{
  if (riTexto(q, "CODFORMAPGTO") == QLatin1String("99")) return QStringLiteral("Cruz. Contas");
  QString desc = riTexto(q, "DESCFORMA");
  if (desc.isEmpty() && riTexto(q, "TIPO") == QLatin1String("PAGAR")) {
    TConsulta c(m_conexao);
    c.setSQL("SELECT COUNT(*) FROM CRUZCONTA WHERE CODEMPRESA = :E AND PAGREC = 'P' AND CODDOCTO = :D AND CODAGENTE = :F");
    c.ParamByName("E").setAsString(EmpresaAtual);
    c.ParamByName("D").setAsString(riTexto(q, "CODDOCTO"));
    c.ParamByName("F").setAsString(riTexto(q, "CODFORNEC"));
    c.Open();
    if (c.Fields(0).AsInteger() > 0) desc = QStringLiteral("CRUZ. DE CONTAS");
  }
  return desc;
}

void TImpressaoRelatPagos::preparaCabecalho(const TFiltroRelatPagos& f, const TOpcoesImpressaoRelatPagos& o)
{
  THeaderData& h = m_motor->HeaderData;
  h = THeaderData();
  m_motor->PageHeader = true;
  const QString cc = o.DescCentroCusto.isEmpty() ? QString() : QStringLiteral("CENTRO CUSTO: ") + o.DescCentroCusto;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.Right2 = QStringLiteral("Usuário: ") + UsuarioAtual;
  if (o.Tipo == TOpcoesImpressaoRelatPagos::kAnalitico) {
    h.Title1 = QStringLiteral("RELATÓRIO DE CONTAS PAGAS ANALÍTICO");
    h.Title2 = cc;
    h.ColHeader1 = QStringLiteral("LIQUIDAÇÃO,000;FORNECEDOR,011;TD,038;DOCUMENTO,042;EMISSÃO,58;VENCIMENTO,069;VALOR "
                                  "PAGO,080;JUROS,095;BANCO,102;AGÊNCIA,109;CONTA,117;DOCTO PG,127;EMP.,136;FORMA PGTO.,141");
    const bool c = o.ContasCaixa, hi = o.Historicos, ob = o.Observacoes;
    if (c && hi && ob) h.ColHeader2 = QStringLiteral("CONTA CAIXA,000; DESCRIÇÃO,015; HISTÓRICO,060; OBSERVAÇÃO,115");
    else if (c && hi) h.ColHeader2 = QStringLiteral("CONTA CAIXA,000; DESCRIÇÃO,015; HISTÓRICO,060");
    else if (c && ob) h.ColHeader2 = QStringLiteral("CONTA CAIXA,000; DESCRIÇÃO,015; OBSERVAÇÃO,060");
    else if (hi && ob) h.ColHeader2 = QStringLiteral("HISTÓRICO,000; OBSERVAÇÃO,063");
    else if (c) h.ColHeader2 = QStringLiteral("CONTA CAIXA,000; DESCRIÇÃO,015");
    else if (hi) h.ColHeader2 = QStringLiteral("HISTÓRICO,000");
    else if (ob) h.ColHeader2 = QStringLiteral("OBSERVAÇÃO,000");
    m_motor->PageWidth = 160;
  } else if (o.Tipo == TOpcoesImpressaoRelatPagos::kSintetico) {
    h.Title1 = QStringLiteral("RELATÓRIO DE CONTAS PAGAS SINTÉTICO");
    h.ColHeader1 = f.Ordem == 1
                     ? QStringLiteral("EMP.,000;VENCIMENTO,006;FORNECEDOR,018;TD,053;DOCUMENTO,058;VALOR PAGO,074;OBSERVAÇÃO,090")
                     : QStringLiteral("EMP.,000;LIQUIDAÇÃO,006;FORNECEDOR,018;TD,053;DOCUMENTO,058;VALOR PAGO,074;OBSERVAÇÃO,090");
    if (o.Historicos) h.ColHeader2 = QString(30, QLatin1Char(' ')) + QStringLiteral("HISTÓRICO, 000");
    m_motor->PageWidth = 159;
  } else {
    h.Title1 = QStringLiteral("RELATÓRIO DE CONTAS PAGAS - RESUMIDO");
    h.Title2 = cc;
    h.ColHeader1 = QStringLiteral("EMP.,000;LIQUIDAÇÃO,005;CONTA CAIXA,016;DESCRIÇÃO,028;FORNECEDOR,069;TD,107;"
                                  "DOCUMENTO,111;BANCO,127;AGÊNCIA,134;CONTA,142;VLR. PAGO,151");
    m_motor->PageWidth = 161;
  }
}

bool TImpressaoRelatPagos::verificaInterrupcao()
{
  if (!FInterromper || !FInterromper()) return false;
  linha(QString(), 156, true);
  linha(QString::fromLatin1(kInterrompido), 0, true);
  m_motor->EndDoc();
  return true;
}

bool TImpressaoRelatPagos::PImprime(TConsulta& q, const TFiltroRelatPagos& f, const TOpcoesImpressaoRelatPagos& o)
{
  m_totalValor = m_totalJuros = 0;
  if (aoMaximo) aoMaximo(q.RecordCount());
  preparaCabecalho(f, o);
  FConfiguraImpressao(m_motor, QString::fromLatin1(kChaveImpressao));
  q.First();
  bool parado = false;
  if (o.Tipo == TOpcoesImpressaoRelatPagos::kAnalitico) analitico(q, f, o, parado);
  else if (o.Tipo == TOpcoesImpressaoRelatPagos::kSintetico) sintetico(q, f, o, parado);
  else resumido(q, f, parado);
  if (parado) return false;
  m_totalValor = m_totalJuros = 0;
  m_motor->NewPage();
  m_motor->EndDoc();
  return true;
}

void TImpressaoRelatPagos::analitico(TConsulta& q, const TFiltroRelatPagos& f, const TOpcoesImpressaoRelatPagos& o,
                                     bool& parado)
{
  const int tot = f.Totalizacao;
  const bool porMes = tot == TConsultaRelatPagos::kTotMes;
  double grupoValor = 0, grupoJuros = 0;
  bool lida = false;
  QString chave = tot == TConsultaRelatPagos::kTotFornecedor ? riTexto(q, "CODFORNEC") : QString();
  const auto subtotal = [&](const char* rotulo, int coluna) {
    linha(QString(), 0, true);
    linha(QString::fromUtf8(rotulo), coluna, false);
    linha(valor(grupoValor), 80, false);
    linha(valor(grupoJuros), 90, true);
  };
  for (; !q.Eof(); q.Next()) {
    if ((parado = verificaInterrupcao())) return;
    const QString k = riChave(q, f);
    const bool primeira = tot == TConsultaRelatPagos::kTotFornecedor ? false : !lida;
    if (!primeira && k != chave) {
      switch (tot) {
      case TConsultaRelatPagos::kTotNenhuma:
        if (lida && grupoValor != 0) tracos(u'-');
        break;
      case TConsultaRelatPagos::kTotDia:
        if (lida && grupoValor != 0) {
          subtotal("Total Pago no Dia: ", 50);
          tracos(u'-');
        }
        break;
      case TConsultaRelatPagos::kTotFornecedor:
        subtotal("Total fornecedor: ", 50);
        tracos(u'-');
        break;
      case TConsultaRelatPagos::kTotMes:
        if (grupoValor != 0) {
          subtotal("Total Pago no Mês: ", 50);
          tracos(u'-');
        }
        break;
      }
      grupoValor = grupoJuros = 0;
    }
    chave = k;
    lida = true;
    if (!TConsultaRelatPagos::FLinhaConta(q, f)) continue;
    const double v = TConsultaRelatPagos::FValor(q), j = TConsultaRelatPagos::FJuros(q);
    linha(riData(q, "DT_MOVIMENTO") + (porMes ? QStringLiteral(" ") : QString()), 0, false);
    linha(riTexto(q, "CODFORNEC") + ' ' + riTexto(q, "NOME").left(19), 11, false);
    linha(riTexto(q, "TIPODOCTO"), 38, false);
    linha(riTexto(q, "CODDOCTO"), 42, false);
    linha(riData(q, "DT_EMISSAO"), 58, false);
    linha(riData(q, "DT_VENCIMENTO"), 69, false);
    linha(valor(v), 80, false);
    linha(valor(j), 90, false);
    linha(riTexto(q, "CODBANCOPGTO"), 102, false);
    linha(riTexto(q, "CODAGENPGTO"), 109, false);
    linha(riTexto(q, "CONTAPGTO"), 117, false);
    linha(riTexto(q, "NUMDOCPGTO"), 127, false);
    linha(riTexto(q, "CODEMPRESA"), 136, false);
    linha(riTexto(q, "CODFORMAPGTO") + ' ' + descForma(q), 141, true);

    const QString conta = FFormataContaCaixaRelatPagos(riTexto(q, "CONTACXA"));
    const QString desc = riTexto(q, "DESCRICAO");
    const QString hist = riTexto(q, "HISTORICO").left(40), obs = riTexto(q, "OBSERVACAO").left(40);
    const bool c = o.ContasCaixa, hi = o.Historicos, ob = o.Observacoes;
    // A history or note is written only when it has something; the data
    // start one column to the right of the header labels.
    const auto opcional = [&](const QString& t, int col, bool fim) {
      if (!t.isEmpty()) linha(t, col, fim);
      else if (fim) linha(QString(), col, true);
    };
    if (c && hi && ob) {
      linha(conta, 0, false);
      linha(desc, 16, false);
      opcional(hist, 61, false);
      opcional(obs, 116, true);
    } else if (c && hi) {
      linha(conta, 0, false);
      linha(desc, 16, false);
      opcional(hist, 61, true);
    } else if (c && ob) {
      linha(conta, 0, false);
      linha(desc, 16, false);
      opcional(obs, 61, true);
    } else if (hi && ob) {
      opcional(hist, 0, false);
      opcional(obs, 64, true);
    } else if (c) {
      linha(conta, 0, false);
      linha(desc, 16, true);
    } else if (hi) {
      if (!hist.isEmpty()) linha(hist, 0, true);
    } else if (ob) {
      if (!obs.isEmpty()) linha(obs, 0, true);
    }
    grupoValor += v;
    grupoJuros += j;
    m_totalValor += v;
    m_totalJuros += j;
    if (aoPasso) aoPasso();
  }
  switch (tot) {
  case TConsultaRelatPagos::kTotDia: subtotal("Total Pago no Dia     :", 25); break;
  case TConsultaRelatPagos::kTotFornecedor: subtotal("Total fornecedor     :", 25); break;
  case TConsultaRelatPagos::kTotMes: subtotal("Total Pago no Mês: ", 50); break;
  default: break;
  }
  tracos(u'=');
  linha(QStringLiteral("Total Pago no Período :"), 0, false);
  linha(valor(m_totalValor), 79, false);
  linha(valor(m_totalJuros), 93, true);
  tracos(u'=');
  m_ultimoTotal = m_totalValor;
}

void TImpressaoRelatPagos::sintetico(TConsulta& q, const TFiltroRelatPagos& f, const TOpcoesImpressaoRelatPagos& o,
                                     bool& parado)
{
  const int tot = f.Totalizacao;
  const bool porMes = tot == TConsultaRelatPagos::kTotMes;
  double grupo = 0;
  bool lida = false;
  QString chave = tot == TConsultaRelatPagos::kTotFornecedor ? riTexto(q, "CODFORNEC") : QString();
  const auto subtotal = [&](const char* rotulo, int coluna, int colValor) {
    linha(QString(), 0, true);
    linha(QString::fromUtf8(rotulo), coluna, false);
    linha(valor(grupo), colValor, true);
  };
  for (; !q.Eof(); q.Next()) {
    if ((parado = verificaInterrupcao())) return;
    const QString k = riChave(q, f);
    const bool primeira = tot == TConsultaRelatPagos::kTotFornecedor ? false : !lida;
    if (!primeira && k != chave) {
      switch (tot) {
      case TConsultaRelatPagos::kTotNenhuma:
        if (lida && grupo != 0) tracos(u'-');
        grupo = 0;
        break;
      case TConsultaRelatPagos::kTotDia:
        if (lida && grupo != 0) {
          if (grupo > 0) subtotal("Total Pago no Dia     :", 41, 74);
          tracos(u'-');
        }
        grupo = 0;
        break;
      case TConsultaRelatPagos::kTotFornecedor:
        // A supplier whose net value is zero or less closes nothing: its
        // value carries on into the next supplier's subtotal (the next
        // supplier is tracked from its first row, so its subtotal is one).
        if (grupo > 0) {
          subtotal("Total fornecedor     :", 41, 74);
          tracos(u'-');
          grupo = 0;
        }
        break;
      case TConsultaRelatPagos::kTotMes:
        if (grupo != 0) {
          subtotal("Total Pago no Mês: ", 41, 74);
          tracos(u'-');
        }
        grupo = 0;
        break;
      }
    }
    chave = k;
    lida = true;
    if (!TConsultaRelatPagos::FLinhaConta(q, f)) continue;
    const double v = TConsultaRelatPagos::FValor(q);
    QString data;
    if (porMes) data = riData(q, "DT_MOVIMENTO") + ' ';
    else data = f.Ordem == 1 ? riData(q, "DT_VENCIMENTO") : riData(q, "DT_MOVIMENTO");
    linha(riTexto(q, "CODEMPRESA"), 0, false);
    linha(data, 6, false);
    linha(riTexto(q, "CODFORNEC"), 18, false);
    linha(riTexto(q, "NOME").left(25), 26, false);
    linha(riTexto(q, "TIPODOCTO"), 53, false);
    linha(riTexto(q, "CODDOCTO"), 58, false);
    linha(valor(v), 74, false);
    linha(riTexto(q, "OBSERVACAO"), 90, true);
    const QString hist = riTexto(q, "HISTORICO");
    if (o.Historicos && !hist.isEmpty()) linha(QString(30, QLatin1Char(' ')) + FAlinhaEsquerda(hist.left(50), 50), 0, true);
    grupo += v;
    m_totalValor += v;
    m_totalJuros += TConsultaRelatPagos::FJuros(q);
    if (aoPasso) aoPasso();
  }
  switch (tot) {
  case TConsultaRelatPagos::kTotDia: subtotal("Total Pago no Dia     :", 38, 74); break;
  case TConsultaRelatPagos::kTotFornecedor: subtotal("Total fornecedor     :", 38, 74); break;
  case TConsultaRelatPagos::kTotMes: subtotal("Total Pago no Mês: ", 38, 76); break;
  default: break;
  }
  tracos(u'=');
  linha(QStringLiteral("Total Pago no Período :"), 38, false);
  linha(valor(m_totalValor), porMes ? 76 : 74, true);
  tracos(u'=');
  m_ultimoTotal = m_totalValor;
}

void TImpressaoRelatPagos::resumido(TConsulta& q, const TFiltroRelatPagos& f, bool& parado)
{
  for (; !q.Eof(); q.Next()) {
    if ((parado = verificaInterrupcao())) return;
    if (!TConsultaRelatPagos::FLinhaConta(q, f)) continue;
    const double v = TConsultaRelatPagos::FValor(q);
    linha(riTexto(q, "CODEMPRESA"), 0, false);
    linha(riData(q, "DT_MOVIMENTO"), 5, false);
    linha(FFormataContaCaixaRelatPagos(riTexto(q, "CONTACXA")), 16, false);
    linha(riTexto(q, "DESCRICAO"), 27, false);
    linha(riTexto(q, "CODFORNEC") + ' ' + riTexto(q, "NOME").left(30), 69, false);
    linha(riTexto(q, "TIPODOCTO"), 107, false);
    linha(riTexto(q, "CODDOCTO"), 111, false);
    linha(riTexto(q, "CODBANCOPGTO"), 127, false);
    linha(riTexto(q, "CODAGENPGTO"), 134, false);
    linha(riTexto(q, "CONTAPGTO"), 142, false);
    linha(valor(v), 151, true);
    m_totalValor += v;
    m_totalJuros += TConsultaRelatPagos::FJuros(q);
    if (aoPasso) aoPasso();
  }
  tracos(u'=');
  m_ultimoTotal = m_totalValor;
}
