// The entry CFOP of an imported CT-e and the checks of its fields.
#include "purchasing/entry/UCFOPImportaCTe.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"

namespace cfopcte {

namespace {

QString aspas(const QString& t) { return u'"' + t + u'"'; }

// Shared by the CFOP, CST and model checks. The SQL names one parameter and the value is bound to
// it, so the answer is simply whether the query returned a row.
bool existeValorCFOPCTe(TConexaoBanco* cn, const QString& sql, const QString& parametro, const QString& valor)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.ParamByName(parametro).setValue(valor);
  q.Open();
  return !q.IsEmpty();
}

bool cfopCadastrado(TConexaoBanco* cn, const QString& cfop)
{
  return existeValorCFOPCTe(cn, QStringLiteral("Select First 1 CFOP From CFOP Where CFOP = :PCFOP"),
                            QStringLiteral("PCFOP"), cfop);
}

QString naoCadastrada(const QString& cfop)
{
  return QString::fromUtf8("A natureza de operação ") + aspas(cfop) +
         QString::fromUtf8(" não está cadastrada, por isso não pode ser utilizada. Favor utilizar uma natureza de "
                           "operação que já esteja cadastrada.");
}

QString foraDaOperacao(const QString& cfop)
{
  return QStringLiteral("O CFOP ") + aspas(cfop) +
         QString::fromUtf8(" não consta no tipo de operação utilizado para entrada desta NF. "
                           "O campo CFOP ficará em branco para que seja informado manualmente alterando o campo na tela.");
}

} // namespace

QString FPrimeiroCFOP(const QString& par) { return par.mid(0, 4).trimmed(); }
// A text without a second half gives an empty string here, because mid past the end is empty:
// "1353" gives "1353" and "", "1353/2353" gives both.
QString FSegundoCFOP(const QString& par) { return par.mid(5, 4).trimmed(); }

QString FCFOPEntradaCTe(const QString& cfopCTe)
{
  const QString c = cfopCTe.trimmed();
  if (c.isEmpty()) return {};
  // Characters 2 to 4 are carried over unchanged, except that 405 becomes 403, so 5405 and 5403
  // both lead to 1403.
  QString resto = c.mid(1, 3);
  if (resto == u"405") resto = QStringLiteral("403");
  // The first digit loses 4, so 5, 6 and 7 give 1, 2 and 3. A first digit of 1 to 3 gives a
  // negative number, and its minus sign is what FCFOPDaExibicao looks for to recognise an incoming
  // CFOP.
  return QString::number(c.at(0).digitValue() - 4) + resto;
}

bool FCFOPNaOperacao(const QString& nop, const QString& nop2, const QString& cfop)
{
  const QString c = cfop.trimmed();
  // Without this test a blank CFOP would equal a missing half of nop or nop2, which also comes out
  // empty.
  if (c.isEmpty()) return false;
  return c == FPrimeiroCFOP(nop) || c == FSegundoCFOP(nop) || c == FPrimeiroCFOP(nop2) || c == FSegundoCFOP(nop2);
}

QString FMensagemCFOPNaoDeSaida()
{
  return QString::fromUtf8("A natureza de operação do XML não é de saída por isso esta importação será cancelada. ");
}

TCFOPExibicao FCFOPDaExibicao(const QString& cfopCTe, const QString& nop, const QString& nop2)
{
  TCFOPExibicao r;
  // Cutting to four characters keeps a leading minus sign: 1353 becomes "-3353" and then "-335".
  r.ccfop = FCFOPEntradaCTe(cfopCTe).left(4);
  const QString primeiro = FPrimeiroCFOP(r.ccfop);
  const QString segundo = FSegundoCFOP(r.ccfop);
  const QString unico = FPrimeiroCFOP(nop);
  // The operation type holds a single CFOP, at the start of nop, and the converted one differs
  // from it. The operation's CFOP then wins and an information message tells the user: with nop
  // "1353" and a CT-e of 6353, the 2353 gives way to 1353.
  if (FSegundoCFOP(nop).isEmpty() && FPrimeiroCFOP(nop2).isEmpty() && FSegundoCFOP(nop2).isEmpty() &&
      unico != primeiro && unico != segundo) {
    QString lista = primeiro;
    if (!segundo.isEmpty()) lista += u',' + segundo;
    r.mensagens.append({false, QStringLiteral("O(s) CFOP(s) ") + aspas(lista) +
                                 QString::fromUtf8(" não consta(m) no tipo de operação utilizado para entrada desta NF. "
                                                   "Como o tipo de operação possui apenas um CFOP o mesmo será "
                                                   "preenchido para esta nota.")});
    r.ccfop = unico;
    return r;
  }
  bool faltaPrimeiro = false, faltaSegundo = false;
  if (!primeiro.isEmpty() && !FCFOPNaOperacao(nop, nop2, primeiro)) {
    // An incoming CFOP ends the import here, with a warning and before any message about the
    // operation type.
    if (r.ccfop.startsWith(u'-')) {
      r.mensagens.append({true, FMensagemCFOPNaoDeSaida()});
      r.aborta = true;
      return r;
    }
    r.mensagens.append({false, foraDaOperacao(primeiro)});
    faltaPrimeiro = true;
  }
  if (!segundo.isEmpty() && !FCFOPNaOperacao(nop, nop2, segundo)) {
    r.mensagens.append({false, foraDaOperacao(segundo)});
    faltaSegundo = true;
  }
  // When the first CFOP is the one missing, the field keeps what stands from the sixth character
  // on. The converted text has at most four, so the field goes blank, as the message announces.
  if (faltaPrimeiro && faltaSegundo) r.ccfop.clear();
  else if (faltaPrimeiro) r.ccfop = r.ccfop.mid(5, 4);
  return r;
}

QString FRecusaCFOP(TConexaoBanco* cn, const QString& ccfop, bool& limpa)
{
  const QString primeiro = FPrimeiroCFOP(ccfop);
  const QString segundo = FSegundoCFOP(ccfop);
  // Most refusals clear the field, so limpa starts true. The blank field and the accepted one set
  // it back to false.
  limpa = true;
  if (primeiro.isEmpty()) {
    limpa = false;
    return QString::fromUtf8("O campo ") + aspas(QStringLiteral("CFOP")) + QString::fromUtf8(" não pode ficar em branco.");
  }
  // The blank test above has already returned for an empty first half, so equality here means the
  // same CFOP typed twice.
  if (primeiro == segundo)
    return QString::fromUtf8("Você está utilizando a Natureza de Operação ") + aspas(primeiro) +
           QString::fromUtf8(" duas vezes. Favor informar este campo corretamente.");
  if (!cfopCadastrado(cn, primeiro)) return naoCadastrada(primeiro);
  if (!segundo.isEmpty() && !cfopCadastrado(cn, segundo)) return naoCadastrada(segundo);
  // The first character decides, and 8 and 9 pass beside 1, 2 and 3. Reading it needs a non-empty
  // half, which the first test guarantees.
  const QChar c = primeiro.at(0);
  if (c != u'8' && c != u'9' && c != u'1' && c != u'2' && c != u'3')
    return QString::fromUtf8("Primeiro CFOP inválido. \rEm operações de entrada o CFOP deve iniciar com 1, 2 ou 3.\r"
                             "Dica: Se a sua nota de entrada está com a operação impressa 5102 você\rdeve informar "
                             "1102, se está 6102 você deve informar 2102.");
  limpa = false;
  return {};
}

bool FCFOPIniciaCom(const QString& ccfop, const QString& digitos)
{
  for (const QString& metade : {FPrimeiroCFOP(ccfop), FSegundoCFOP(ccfop)}) {
    // Skipping the blank half also protects the at(0) below. A pair with nothing left to compare
    // gives true.
    if (metade.isEmpty() || metade.startsWith(u'8') || metade.startsWith(u'9')) continue;
    if (!digitos.contains(metade.at(0))) return false;
  }
  return true;
}

QString FAvisoCFOPUF(const QString& ufFilial, const QString& ufFornecedor, const QString& ccfop)
{
  // Different states return before the CFOP is looked at. With equal states "1353" passes and
  // "2353" gives the warning.
  if (ufFilial.trimmed() != ufFornecedor.trimmed() || FCFOPIniciaCom(ccfop, QStringLiteral("1"))) return {};
  return QString::fromUtf8("Atenção,\rA UF de destino indica uma operação de Dentro/fora do estado,\r"
                           "sendo que o CFOP da operação indica o contrário.\rPor favor verifique.");
}

TCSTConferido FConfereCSTIcms(TConexaoBanco* cn, const QString& texto)
{
  if (texto.trimmed().isEmpty()) return {QStringLiteral("000"), QString::fromUtf8("CST ICMS não pode ficar em branco.")};
  const QString cst = FZeroEsquerda(texto.trimmed(), 3);
  // The size is tested first, so a code longer than three digits is refused without a query. A
  // shorter one is looked up padded: "60" as "060".
  if (cst.size() > 3 || !existeValorCFOPCTe(cn, QStringLiteral("Select First 1 CodTribut From CST Where CodTribut = :PCST"),
                                            QStringLiteral("PCST"), cst))
    return {QStringLiteral("000"),
            QString::fromUtf8("Você esta informando o campo CST ICMS que não está cadastrado.")};
  return {cst, {}};
}

QString FRecusaModeloNF(TConexaoBanco* cn, const QString& modelo)
{
  const QString m = modelo.trimmed();
  if (m.isEmpty()) return {};
  // A model longer than two characters goes straight to the refusal, without a query.
  if (m.size() <= 2 && existeValorCFOPCTe(cn, QStringLiteral("Select First 1 Modelo From ModelosNF Where Modelo = :PMODELO"),
                                        QStringLiteral("PMODELO"), m))
    return {};
  return QStringLiteral("Modelo de NF ") + m + QString::fromUtf8(" do XML, não está cadastrado no sistema.\r") +
         QStringLiteral("Favor realizar o cadastro do modelo ") + m + QString::fromUtf8(" no botão\r") +
         QStringLiteral("ao lado do campo ") + aspas(QStringLiteral("Modelo")) + QStringLiteral(" na tela ") +
         aspas(QStringLiteral("Entrada de Notas Diversas")) + QStringLiteral(".");
}

} // namespace cfopcte
