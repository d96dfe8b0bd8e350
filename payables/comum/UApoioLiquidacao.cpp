/*
 * Reads rows and session data for the liquidation windows, builds some of their controls and sorts
 * database errors into those worth another attempt and the rest. The conflict tests widen step by
 * step: the lock test is contained in the accounting balance test, which the cash book test simply
 * calls. A caller that gets true is expected to start a new transaction after the pause. The
 * branch and the movement date come from the session first and from the global variables when it
 * has none.
 */
#include "payables/comum/UApoioLiquidacao.h"
#include <QRandomGenerator>
#include <QThread>
#include "core/controles/UComboLookup.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "core/acesso/UNivelAcessoTela.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QStyle>

QString lqCampo(const TConsulta& q, const char* nome)
{
  // A missing column, an empty query and a null value all give "", so callers cannot tell them
  // apart.
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsString().trimmed() : QString();
}

double lqValor(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsFloat() : 0.0;
}

bool lqConflitoDeBloqueio(const EBancoDados& e)
{
  constexpr long kDeadlock = 335544336, kConflitoBloqueio = 335544345, kConflitoAtualizacao = 335544451;
  // Two cash movements of one branch on a day without its balance row: the
  // later one finds the row the other made (SALDOST, written by MOVIMEN's
  // triggers) once it commits.
  constexpr long kChaveDuplicada = 335544665, kDuplicado = 335544349;
  // A duplicate key counts as a race only when the message also names SALDOST; the same error on
  // another table is a real duplicate, and repeating it would fail again.
  const bool diaDeCaixa = (e.codigoGds() == kChaveDuplicada || e.codigoGds() == kDuplicado ||
                           e.mensagem().contains(QLatin1String("UNIQUE KEY"), Qt::CaseInsensitive)) &&
                          e.mensagem().contains(QLatin1String("SALDOST"), Qt::CaseInsensitive);
  return e.codigoGds() == kDeadlock || e.codigoGds() == kConflitoBloqueio || e.codigoGds() == kConflitoAtualizacao ||
         diaDeCaixa || e.mensagem().contains(QLatin1String("deadlock"), Qt::CaseInsensitive);
}

bool lqRegistroApagado(const EBancoDados& e)
{
  return e.mensagem().contains(QLatin1String("erased record"), Qt::CaseInsensitive);
}

bool lqConflitoSaldoContabil(const EBancoDados& e)
{
  // PK_SALDOSCB is the key of the month balance: its violation means the other posting inserted
  // the row first, so another attempt finds it there.
  return lqConflitoDeBloqueio(e) || e.mensagem().contains(QLatin1String("update conflicts"), Qt::CaseInsensitive) ||
         e.mensagem().contains(QLatin1String("PK_SALDOSCB"), Qt::CaseInsensitive);
}

bool lqConflitoAoGravarMovimento(const EBancoDados& e) { return lqConflitoSaldoContabil(e); }

// The pause is 100 to 499 ms, random so that two stations that collided are unlikely to meet again
// at once. It blocks the calling thread, so a window does not repaint meanwhile.
void lqPausaAntesDeRepetir() { QThread::msleep(100 + QRandomGenerator::global()->bounded(400)); }

QString lqMotivoRegistroEmUso()
{
  return QStringLiteral("O documento ou o caixa do dia está sendo gravado por outra estação de trabalho. "
                        "Aguarde alguns instantes e tente novamente.");
}

QDate lqDataCampo(const TConsulta& q, const char* nome)
{
  TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsDateTime().date() : QDate();
}

TOperacaoLiquidacao FLeOperacaoLiquidacao(TConexaoBanco* conexao, const QString& codigo)
{
  TOperacaoLiquidacao op;
  // A blank code returns before the query, as zero-padding could otherwise turn it into a code to
  // look for.
  if (codigo.trimmed().isEmpty()) return op;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select * From CdOperC Where CdOperC.CODOPER = :C And (CdOperC.ATIVO = 'S' Or "
                          "CdOperC.ATIVO Is Null)") +
           FFiltroOperacoesUsuario(conexao));
  // Codes are matched at three characters: "7" is looked up as "007".
  q.ParamByName(QStringLiteral("C")).setAsString(FZeroEsquerda(codigo, 3));
  q.Open();
  if (q.IsEmpty()) return op;
  op.achou = true;
  op.tpOperacao = lqCampo(q, "TPOPERACAO");
  op.intBan = lqCampo(q, "INTBAN");
  op.intCxa = lqCampo(q, "INTCXA");
  op.intPreData = lqCampo(q, "INTPREDATA");
  op.codBanco = lqCampo(q, "CODBANCO");
  op.codAgen = lqCampo(q, "CODAGEN");
  op.conta = lqCampo(q, "CONTA");
  return op;
}

QString FFilialLiquidacao()
{
  TSessao* s = TSessao::get();
  const QString f = s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa().trimmed() : QString();
  return f.isEmpty() ? EmpresaAtual.trimmed() : f;
}

QDate FDataMovimentoLiquidacao()
{
  const QDate d = TSessao::get()->getDataMovimento();
  // If the global text does not fit dd/MM/yyyy either, the result is an invalid date, which the
  // caller has to test.
  return d.isValid() ? d : QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void lqCriaChavesIntegracao(QWidget* pai, QCheckBox*& caixa, QCheckBox*& bancos, QCheckBox*& preData)
{
  auto chave = [pai](const QString& texto, const char* nome) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    QSizePolicy politica = c->sizePolicy();
    // Without this the layout would close the gap of a hidden switch and shift the fields around
    // it.
    politica.setRetainSizeWhenHidden(true);
    c->setSizePolicy(politica);
    return c;
  };
  caixa = chave(QStringLiteral("Integração c/ Caixa"), "ChkCaixa");
  bancos = chave(QStringLiteral("Integração Bancária"), "ChkBancos");
  preData = chave(QStringLiteral("Integração com Pré-Datados"), "ChkPreData");
}

void lqLarguraDaMascara(std::initializer_list<QLineEdit*> campos)
{
  for (QLineEdit* e : campos) {
    // Blanks and spaces are measured as zeros, because they may be narrower than digits:
    // "__/__/____" becomes "00/00/0000". The mask must be set before this call, since an unmasked
    // empty field gives an empty model.
    QString modelo = e->displayText();
    modelo.replace(QLatin1Char('_'), QLatin1Char('0')).replace(QLatin1Char(' '), QLatin1Char('0'));
    const int moldura = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
    // With a text of 70 pixels and a frame of 1, the minimum is 70 + 4 + 2 + 1 = 77.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(modelo) + 2 * 2 + 2 * moldura + 1);
  }
}

QLineEdit* lqEdit(QWidget* pai, const char* nome, int tamanho, bool maiusculas)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  // A length of 0 keeps Qt's own default limit.
  if (tamanho > 0) e->setMaxLength(tamanho);
  if (maiusculas) pgMaiusculas(e);
  return e;
}

TComboLookup* lqLista(QWidget* pai, const char* nome)
{
  auto* c = new TComboLookup(pai);
  c->setObjectName(QString::fromLatin1(nome));
  return c;
}
