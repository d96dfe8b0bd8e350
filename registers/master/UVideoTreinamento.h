#pragma once
// The training-video address stored for a screen key.
#include <QString>

class TConexaoBanco;

// VIDEOS_TREINAMENTO.URL_VIDEO of the row whose NOME_FORM is the key; empty
// when there is none (or the table does not exist in this database).
QString FUrlVideoTreinamento(TConexaoBanco* conexao, const QString& chave);
